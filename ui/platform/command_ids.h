#pragma once

namespace shtormal::win {

// Command numbers of the standard buttons, which are also the answers of
// message boxes and the results of modal dialogs.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

}  // namespace shtormal::win
