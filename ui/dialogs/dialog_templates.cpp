/*
 * Describes four dialogs as constant data. Each function builds its template once, on the first
 * call, and returns a reference that stays valid while the program runs. A dialog class passes it
 * to its base constructor and fetches controls by id and type, so both must match what that class
 * asks for.
 */
#include "dialogs/dialog_templates.h"

#include "records/records_messages.h"

namespace shtormal {

using win::ControlKind;
using win::DialogTemplate;
using win::IDC_STATIC;
using win::IDOK;

// The pointer itself is const, so it has external linkage only through the extern declaration in
// the header.
const char* const PICTURE_177_PATH = ":/pictures/about-ship.png";

namespace {

// Constructed during static initialisation: a static initialiser in another source file must not
// ask for a template, as it could run before this string exists.
const QString DIALOG_FACE = QStringLiteral("MS Sans Serif");

}  // namespace

// Two entries share IDC_STATIC, so a lookup by that id cannot tell them apart. The title needs an
// id of its own because CAboutDlg fetches it to set a larger font.
const DialogTemplate& AboutTemplate() {
    static const DialogTemplate t{
        IDD_ABOUTBOX,
        QStringLiteral("Сведения о программе"),
        DIALOG_FACE,
        8,
        209,
        95,
        {
            {IDC_ABOUT_TITLE, ControlKind::StaticNoWrap, QStringLiteral("Штормаль "), 87, 11, 73, 12},
            {IDC_ABOUT_VERSION, ControlKind::StaticLeft, QStringLiteral("Версия 1.0"), 87, 26, 73, 12},
            {IDC_ABOUT_LINE2, ControlKind::StaticLeft, QStringLiteral("Морской бой"), 87, 41, 73, 12},
            {IDC_STATIC, ControlKind::StaticLeft, QStringLiteral("© 2026 Авторы"), 87, 56, 73, 12},
            {IDC_STATIC, ControlKind::Picture, QString::fromLatin1(PICTURE_177_PATH), 21, 22, 0, 0},
            {IDOK, ControlKind::DefaultButton, QStringLiteral("OK"), 90, 72, 50, 16},
        }};
    return t;
}

// The combo box ends at 34 + 39 = 73, three units above the OK button at 76.
const DialogTemplate& WelcomeTemplate() {
    // The combo box's list is sorted: the name list gives its lines in order.
    static const DialogTemplate t{
        IDD_WELCOME,
        QStringLiteral("Добро пожаловать в игру  \"Штормаль\""),
        DIALOG_FACE,
        10,
        176,
        103,
        {
            {IDOK, ControlKind::DefaultButton, QStringLiteral("OK"), 67, 76, 40, 13},
            {IDC_STATIC, ControlKind::StaticLeft, QStringLiteral("Введите     Ваше     имя:"), 46, 13, 88, 8},
            {IDC_NAME_COMBO, ControlKind::DropDownCombo, QString(), 25, 34, 125, 39},
        }};
    return t;
}

// The list spans 7 to 189 of 196 units, leaving 7 on either side. The ids 1012 and 1013 also occur
// in the about box: an id is told apart only within its own template.
const DialogTemplate& NewRecordTemplate() {
    static const DialogTemplate t{IDD_NEW_RECORD,
                                  QString::fromUtf8(records_text::NEW_RECORD_CAPTION),
                                  DIALOG_FACE,
                                  8,
                                  196,
                                  178,
                                  {
                                      {IDOK, ControlKind::DefaultButton, QStringLiteral("OK"), 68, 151, 50, 14},
                                      {IDC_CONGRATULATION, ControlKind::StaticCentre,
                                       QString::fromUtf8(records_text::NEW_RECORD_CONGRATULATION), 34, 10, 117, 8},
                                      {IDC_CONGRATULATION_NOTE, ControlKind::StaticCentre,
                                       QString::fromUtf8(records_text::NEW_RECORD_NOTE), 15, 23, 155, 8},
                                      {IDC_RECORDS_LIST, ControlKind::ReportList, QString(), 7, 39, 182, 102},
                                  }};
    return t;
}

// The list has the same id as in NewRecordTemplate, but only this one carries
// STYLE_NO_SORT_HEADER. It ends at 7 + 107 = 114, six units above the OK button.
const DialogTemplate& RecordsTemplate() {
    static const DialogTemplate t{
        IDD_RECORDS,
        QString::fromUtf8(records_text::RECORDS_VIEW_CAPTION),
        DIALOG_FACE,
        8,
        206,
        141,
        {
            {IDOK, ControlKind::DefaultButton, QStringLiteral("OK"), 78, 120, 50, 14},
            {IDC_RECORDS_LIST, ControlKind::ReportList, QString(), 13, 7, 178, 107, win::STYLE_NO_SORT_HEADER},
        }};
    return t;
}

}  // namespace shtormal
