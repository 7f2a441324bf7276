#include "dialogs/welcome_dlg.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QValidator>

#include "dialogs/dialog_templates.h"
#include "records/name_list.h"
#include "records/player_name_check.h"

namespace shtormal {

namespace {

// The entry field does not scroll sideways: a keystroke that would carry
// the text past the field's visible width is refused.
class FieldWidthValidator : public QValidator {
public:
    explicit FieldWidthValidator(QLineEdit& field) : QValidator(&field), field_(field) {}

    State validate(QString& input, int&) const override {
        const QMargins margins = field_.textMargins();
        // The line edit keeps a small margin of its own on each side and
        // room for the cursor.
        constexpr int OWN_MARGINS = 2 * 2 + 1;
        const int room = field_.contentsRect().width() - margins.left() - margins.right() - OWN_MARGINS;
        return field_.fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
    }

private:
    QLineEdit& field_;
};

}  // namespace

CWelcomeDlg::CWelcomeDlg(win::MessageBoxes& boxes, QWidget* parent)
    : CDialog(WelcomeTemplate(), parent),
      namesFile(NamesFilePath()),
      nameCombo(Controls().Get<QComboBox>(IDC_NAME_COMBO)),
      boxes_(boxes) {
    nameCombo->lineEdit()->setValidator(new FieldWidthValidator(*nameCombo->lineEdit()));
    nameCombo->setAccessibleName(QStringLiteral("Имя игрока"));
    nameCombo->lineEdit()->setAccessibleName(nameCombo->accessibleName());
}

bool CWelcomeDlg::OnInitDialog() {
    const WelcomeList list = ReadWelcomeList(namesFile);
    nameCombo->clear();
    for (const std::string& name : list.names) nameCombo->addItem(QString::fromStdString(name));
    playerName = QString::fromStdString(list.playerName);
    if (list.selectedIndex >= 0 && list.selectedIndex < nameCombo->count()) {
        nameCombo->setCurrentIndex(list.selectedIndex);
        nameCombo->setEditText(nameCombo->itemText(list.selectedIndex));
    } else {
        nameCombo->setCurrentIndex(-1);
        nameCombo->setEditText(QString::fromStdString(list.entryText));
    }
    // The preselected name is selected, so that typing replaces it.
    nameCombo->lineEdit()->selectAll();
    return true;
}

void CWelcomeDlg::OnOK() {
    const QString entered = nameCombo->currentText();
    const NameCheck check = CheckPlayerName(entered.toStdString());
    if (!check.Ok()) {
        boxes_.AfxMessageBox(QString::fromStdString(check.message), win::MB_OK | win::MB_ICONEXCLAMATION);
        nameCombo->setFocus(Qt::OtherFocusReason);
        return;
    }
    playerName = entered;
    EndDialog(win::IDOK);
}

void CWelcomeDlg::paintEvent(QPaintEvent* event) {
    CDialog::paintEvent(event);
    // Every repaint gives the combo box the keyboard focus back.
    if (IsDialogPaint(*event)) nameCombo->setFocus(Qt::OtherFocusReason);
}

void CWelcomeDlg::closeEvent(QCloseEvent* event) {
    // The close box, the window menu's Close and Alt+F4 are refused; OK,
    // Enter and Esc still end the dialog.
    event->ignore();
}

}  // namespace shtormal
