#include "ui/dialogs/welcome_dialog.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>
#include <algorithm>

#include "records/name_list.h"
#include "records/player_name_check.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/dialog_paint.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/language/game_texts.h"

namespace shtormal::ui {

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

// An editable combo box whose place holds the entry field and the
// dropped-down list.
QComboBox* makeNameCombo(QWidget& parent, const QRect& place) {
    auto* combo = new QComboBox(&parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Typed text never completes to a list entry by itself.
    combo->setCompleter(nullptr);
    const int fieldHeight = combo->sizeHint().height();
    combo->setGeometry(place.x(), place.y(), place.width(), fieldHeight);
    // A line of the list is as high as the font.
    const int rowHeight = combo->fontMetrics().height();
    combo->setMaxVisibleItems(std::max(1, (place.height() - fieldHeight) / rowHeight));
    return combo;
}

// Selects the whole text without telling a screen reader.  Orca reads a new
// selection at once, wherever the focus is: the preselected name would be
// heard before the dialog's title, and again as the field takes the focus,
// which reads the field's text anyway.
void selectAllUntold(QLineEdit& field) {
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
    field.selectAll();
    QAccessible::installUpdateHandler(previous);
}

}  // namespace

WelcomeDialog::WelcomeDialog(MessageBoxes& boxes, QWidget* parent) : QDialog(parent), boxes_(boxes) {
    const DialogUnits du = setUpDialog(*this, tr("Добро пожаловать в игру  \"Штормаль\""), 10, 176, 103);

    ok_ = makeOkButton(*this, du.rect(67, 76, 40, 13));
    prompt_ = makeText(*this, tr("Введите     Ваше     имя:"), du.rect(46, 13, 88, 8), Qt::AlignLeft);
    nameCombo_ = makeNameCombo(*this, du.rect(25, 34, 125, 39));
    nameCombo_->lineEdit()->setValidator(new FieldWidthValidator(*nameCombo_->lineEdit()));
    nameCombo_->setAccessibleName(tr("Имя игрока"));
    nameCombo_->lineEdit()->setAccessibleName(nameCombo_->accessibleName());
    // On Linux Qt names an editable combo box after its text, and leaves
    // saying what the field is to the label whose buddy it is: the prompt.
    prompt_->setBuddy(nameCombo_);
    // Every repaint gives the combo box the keyboard focus back.
    afterEachRepaint(*this, [this] { nameCombo_->setFocus(Qt::OtherFocusReason); });
}

void WelcomeDialog::showList(const WelcomeList& list) { list_ = list; }

void WelcomeDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) fillList(list_);
    QDialog::showEvent(event);
}

void WelcomeDialog::fillList(const WelcomeList& list) {
    // The list is sorted: the name list gives its lines in order.
    nameCombo_->clear();
    for (const std::string& name : list.names) nameCombo_->addItem(QString::fromStdString(name));
    playerName_ = QString::fromStdString(list.playerName);
    if (list.selectedIndex >= 0 && list.selectedIndex < nameCombo_->count()) {
        nameCombo_->setCurrentIndex(list.selectedIndex);
        nameCombo_->setEditText(nameCombo_->itemText(list.selectedIndex));
    } else {
        nameCombo_->setCurrentIndex(-1);
        nameCombo_->setEditText(QString::fromStdString(list.entryText));
    }
    // The preselected name is selected, so that typing replaces it, and the
    // combo box has the focus as the dialog comes up.
    selectAllUntold(*nameCombo_->lineEdit());
    nameCombo_->setFocus(Qt::OtherFocusReason);
    // Told once the dialog is on the screen, over it.
    if (!list.problem.empty()) {
        const QString problem = translatedGameText(list.problem);
        QMetaObject::invokeMethod(
            this, [this, problem] { boxes_.warn(problem); }, Qt::QueuedConnection);
    }
}

void WelcomeDialog::accept() {
    const QString entered = nameCombo_->currentText();
    const NameCheck check = CheckPlayerName(entered.toStdString());
    if (!check.Ok()) {
        boxes_.warn(translatedGameText(check.message));
        nameCombo_->setFocus(Qt::OtherFocusReason);
        return;
    }
    playerName_ = entered;
    QDialog::accept();
}

void WelcomeDialog::closeEvent(QCloseEvent* event) {
    // The close box, the window menu's Close and Alt+F4 are refused; OK,
    // Enter and Esc still end the dialog.
    event->ignore();
}

}  // namespace shtormal::ui
