#pragma once

#include "platform/dialog_template.h"

// The layouts of the program's dialogs, as their templates give them.
namespace shtormal {

// About box, template 100.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDC_ABOUT_TITLE = 1012;
constexpr int IDC_ABOUT_LINE2 = 1013;
constexpr int IDC_ABOUT_VERSION = 1017;

// Welcome dialog, template 130.
constexpr int IDD_WELCOME = 130;
constexpr int IDC_NAME_COMBO = 1023;

// New-record dialog, template 162, and records view, template 165.
constexpr int IDD_NEW_RECORD = 162;
constexpr int IDD_RECORDS = 165;
constexpr int IDC_CONGRATULATION = 1012;
constexpr int IDC_CONGRATULATION_NOTE = 1013;
constexpr int IDC_RECORDS_LIST = 1014;

// Picture 177, the ship shown in the about box.
extern const char* const PICTURE_177_PATH;

const win::DialogTemplate& AboutTemplate();
const win::DialogTemplate& WelcomeTemplate();
const win::DialogTemplate& NewRecordTemplate();
const win::DialogTemplate& RecordsTemplate();

}  // namespace shtormal
