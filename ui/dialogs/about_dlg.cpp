#include "dialogs/about_dlg.h"

#include "dialogs/dialog_templates.h"

namespace shtormal {

namespace {

// The title font: a character cell 20 pixels high, extra bold Arial.
constexpr int TITLE_CELL_HEIGHT = 20;
constexpr int TITLE_WEIGHT = 800;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : CDialog(AboutTemplate(), parent), aboutTitle(Controls().Get<QLabel>(IDC_ABOUT_TITLE)) {}

bool CAboutDlg::OnInitDialog() {
    aboutFont = win::FontWithCellHeight(QStringLiteral("Arial"), TITLE_CELL_HEIGHT, TITLE_WEIGHT);
    aboutTitle->setFont(aboutFont);
    return true;
}

}  // namespace shtormal
