/*
 * Checks the dialog that asks for the player's name, against a real names file in a temporary
 * folder. show() optionally writes that file, reads it with ReadWelcomeList, gives the list to the
 * dialog and waits until the window is exposed. The tests then type, click or press keys and look
 * at the combo box, the dialog result and playerName(). Message boxes go to a recorder, so a
 * refusal shows up as an entry there and does not block the test. playerName() starts as the name
 * from the file and changes only when OK accepts another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "records/name_list.h"
#include "records/profile_file.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/tests/accessibility_events.h"
#include "ui/tests/names_file.h"
#include "ui/tests/qt_printers.h"
#include "ui/tests/recording_message_boxes.h"
#include "ui/tests/screenshots.h"
#include "ui/tests/typing.h"

namespace shtormal::ui {
namespace {

using testing::RecordingMessageBoxes;

class WelcomeDialogTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. The path is only put together, no
    // file is created, so a test that writes none sees a missing file.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        namesFile = std::filesystem::path(folder.path().toStdString()) / "Names.ini";
    }

    // Shows the dialog on the name list as the first Start reads it; once it
    // is painted, what the paint brings back has followed.
    void show(const std::optional<std::vector<std::string>>& names) {
        // With no names the file is left as it is, not removed: the test of the huge list prepares
        // its own file and relies on this.
        if (names) testing::writeNamesFile(namesFile, *names);
        dlg.showList(ReadWelcomeList(namesFile));
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        QCoreApplication::processEvents();
    }

    QStringList listLines() const {
        QStringList lines;
        for (int i = 0; i < dlg.nameCombo()->count(); ++i) lines << dlg.nameCombo()->itemText(i);
        return lines;
    }

    // The focus of an editable combo box may be reported on the box or on the line edit inside it,
    // so either one counts.
    bool focusInCombo() const {
        QWidget* focus = dlg.focusWidget();
        return focus == dlg.nameCombo() || dlg.nameCombo()->isAncestorOf(focus);
    }

    // Clears the field first, so the result does not depend on what was preselected. The letters
    // go in as key events, so limits on typing apply to them.
    void typeName(const QString& name) {
        dlg.nameCombo()->lineEdit()->clear();
        testing::typeText(dlg.nameCombo()->lineEdit(), name);
    }

    void clickOk() { QTest::mouseClick(dlg.okButton(), Qt::LeftButton); }

    QTemporaryDir folder;
    std::filesystem::path namesFile;
    // Has to stand before the dialog, which is built with a reference to it: members are
    // constructed in this order and destroyed in reverse.
    RecordingMessageBoxes boxes;
    WelcomeDialog dlg{boxes};
};

TEST_F(WelcomeDialogTest, HasItsLayoutInDialogUnits) {
    show(std::nullopt);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Добро пожаловать в игру  \"Штормаль\""));
    const DialogUnits du(dlg.font());
    EXPECT_EQ(dlg.size(), du.size(176, 103));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_EQ(dlg.font().pixelSize(), 13);  // 10 points
    QPushButton* ok = dlg.okButton();
    EXPECT_EQ(ok->geometry(), du.rect(67, 76, 40, 13));
    EXPECT_TRUE(ok->isDefault());
    QLabel* prompt = dlg.prompt();
    EXPECT_EQ(prompt->text(), QStringLiteral("Введите     Ваше     имя:"));
    EXPECT_EQ(prompt->geometry(), du.rect(46, 13, 88, 8));
    // Only the corner and the width are compared; the height of 39 units serves to call rect() and
    // is not expected of the widget.
    const QRect combo = dlg.nameCombo()->geometry();
    EXPECT_EQ(combo.topLeft(), du.rect(25, 34, 125, 39).topLeft());
    EXPECT_EQ(combo.width(), du.x(125));
    EXPECT_TRUE(dlg.nameCombo()->isEditable());
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dlg.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

// The entry is the text in the field and may differ from playerName. A selected index of -1 means
// that no line of the list is current.
struct ListCase {
    const char* what;
    std::optional<std::vector<std::string>> names;  // nothing: no file
    QStringList list;
    int selected;
    QString entry;
    QString playerName;
};

TEST_F(WelcomeDialogTest, ListsTheStoredNamesSortedAndPreselectsTheLastPlayer) {
    const ListCase cases[] = {
        {"no file", std::nullopt, {}, -1, "", ""},
        {"last player",
         std::vector<std::string>{"Кол=5", "Имя1=Иван", "Имя2=anna", "Имя3=Борис", "Имя4=Ёжик", "Имя5=Егор",
                                  "Посл=Борис"},
         {"anna", "Борис", "Егор", "Ёжик", "Иван"},
         1,
         "Борис",
         "Борис"},
        {"no last player: the last entry read",
         std::vector<std::string>{"Кол=2", "Имя1=Иван", "Имя2=Борис"},
         {"Борис", "Иван"},
         0,
         "Борис",
         "Борис"},
        {"last player no longer listed",
         std::vector<std::string>{"Кол=2", "Имя1=Иван", "Имя2=Борис", "Посл=Пётр"},
         {"Борис", "Иван"},
         -1,
         "Пётр",
         "Пётр"},
        {"prefix match ignoring case",
         std::vector<std::string>{"Кол=2", "Имя1=Bob", "Имя2=anna", "Посл=Ann"},
         {"anna", "Bob"},
         0,
         "anna",
         "Ann"},
        {"count beyond the entries", std::vector<std::string>{"Кол=3", "Имя1=Иван"}, {"", "", "Иван"}, 0, "", ""},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps one case's file from reaching the next. Removing a file that does not exist is no
        // error, so the first round passes too.
        std::filesystem::remove(namesFile);
        show(c.names);
        EXPECT_EQ(listLines(), c.list);
        EXPECT_EQ(dlg.nameCombo()->currentIndex(), c.selected);
        EXPECT_EQ(dlg.nameCombo()->currentText(), c.entry);
        EXPECT_EQ(dlg.playerName(), c.playerName);
        EXPECT_TRUE(focusInCombo());
        if (QString(c.what) == "last player") testing::saveScreenshot(dlg, QStringLiteral("welcome"));
        dlg.reject();
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

TEST_F(WelcomeDialogTest, OkTakesTheNameTypedOrPicked) {
    show(std::vector<std::string>{"Кол=1", "Имя1=Иван", "Посл=Иван"});
    // This is the longest name accepted; one character more is refused in the test of the limit
    // message.
    typeName(QStringLiteral("Абвгдежзийклмноп"));  // 16 characters
    clickOk();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.playerName(), QStringLiteral("Абвгдежзийклмноп"));

    // Enter ends the dialog as the default button does; the text is not trimmed.
    dlg.show();
    // The dialog is shown again without a new showList(), so this also covers a second use of the
    // same list. The outer blanks must survive.
    typeName(QStringLiteral(" Пётр "));
    QTest::keyClick(dlg.nameCombo()->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.playerName(), QStringLiteral(" Пётр "));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(WelcomeDialogTest, TypingReplacesThePreselectedName) {
    show(std::vector<std::string>{"Кол=2", "Имя1=Edit", "Имя2=Иван", "Посл=Edit"});
    ASSERT_EQ(dlg.nameCombo()->currentText(), QStringLiteral("Edit"));
    EXPECT_EQ(dlg.nameCombo()->lineEdit()->selectedText(), QStringLiteral("Edit"));
    ASSERT_TRUE(focusInCombo());
    // The keys go to whatever has the focus, not to the line edit by name, as a player's would.
    // The first one replaces the selected text; without the selection the old name would remain in
    // the field.
    testing::typeText(dlg.focusWidget(), QStringLiteral("Ally"));
    EXPECT_EQ(dlg.nameCombo()->currentText(), QStringLiteral("Ally"));
}

// A screen reader hears the preselected name once, as the field's text when
// the field takes the focus, and the prompt as what the field is: on Linux
// Qt names an editable combo box after its text.
TEST_F(WelcomeDialogTest, AScreenReaderHearsThePromptAsTheFieldsNameAndNoSelectionOfThePreselectedName) {
    // Must exist before show(), or the events sent while the dialog opens would be missed.
    testing::AccessibilityEvents events;
    show(std::vector<std::string>{"Кол=2", "Имя1=Orca", "Имя2=Иван", "Посл=Orca"});
    // Proves that there is a selection, so that the missing event below means silence and not an
    // empty field.
    ASSERT_EQ(dlg.nameCombo()->lineEdit()->selectedText(), QStringLiteral("Orca"));

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(dlg.nameCombo());
    ASSERT_NE(field, nullptr);
    const auto labels = field->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), dlg.prompt());
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), QStringLiteral("Введите     Ваше     имя:"));

    EXPECT_TRUE(events.ofType(QAccessible::TextSelectionChanged).empty())
        << "the preselection was told as a new selection, which Orca reads before the dialog";
    // Only that selection goes untold: the player's own is told again.
    dlg.nameCombo()->lineEdit()->setSelection(0, 2);
    // The list of events was not cleared, so exactly one in total means none from the opening and
    // one from selecting the first two letters.
    EXPECT_EQ(events.ofType(QAccessible::TextSelectionChanged).size(), 1u);
}

TEST_F(WelcomeDialogTest, SeventeenCharactersAreRefusedWithTheLimitMessage) {
    show(std::nullopt);
    typeName(QStringLiteral("Абвгдежзийклмнопр"));
    // Makes sure that the field took all 17 letters, so the refusal comes from OK and not from a
    // limit on typing.
    ASSERT_EQ(dlg.nameCombo()->currentText().size(), 17);
    clickOk();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Введите не более 16 символов."));
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(boxes.boxes()[0].question);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(focusInCombo());
    // There was no file, so the name was empty before and a refused one must not replace it.
    EXPECT_EQ(dlg.playerName(), QString());
}

struct BadNameCase {
    QString name;
    QString named;  // how the message names the character
};

TEST_F(WelcomeDialogTest, ANameTheFilesCannotHoldIsRefusedNamingTheCharacter) {
    const BadNameCase cases[] = {
        {QStringLiteral("Иван☺"), QStringLiteral("«☺»")},  // not in code page 1251
        {QStringLiteral("李"), QStringLiteral("«李»")},
        {QStringLiteral("Tom&Jerry"), QStringLiteral("«&»")},  // the records file cannot carry it
    };
    show(std::vector<std::string>{"Кол=1", "Имя1=Иван", "Посл=Иван"});
    for (const BadNameCase& c : cases) {
        // The dialog stays open through all the cases, so the boxes are cleared to count only this
        // name's message.
        boxes.clear();
        typeName(c.name);
        ASSERT_EQ(dlg.nameCombo()->currentText(), c.name);
        clickOk();
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.name.toStdString();
        EXPECT_TRUE(boxes.boxes()[0].text.contains(c.named)) << boxes.boxes()[0].text.toStdString();
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(focusInCombo());
        // The refused text stays out of playerName, which still gives the name read from the file.
        EXPECT_EQ(dlg.playerName(), QStringLiteral("Иван"));
    }
}

TEST_F(WelcomeDialogTest, EscCancelsAndKeepsThePreselectedName) {
    show(std::vector<std::string>{"Кол=2", "Имя1=Иван", "Имя2=Борис", "Посл=Иван"});
    // The typed text is in the field but was not confirmed, so Esc must drop it.
    typeName(QStringLiteral("Новый"));
    QTest::keyClick(dlg.nameCombo()->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.playerName(), QStringLiteral("Иван"));
}

TEST_F(WelcomeDialogTest, TheCloseBoxDoesNothing) {
    show(std::nullopt);
    // close() gives false when the dialog ignores the request. A result of 0 is also the value of
    // Rejected, so the window still being visible is what shows that the dialog has not ended.
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
}

TEST_F(WelcomeDialogTest, EveryPaintGivesTheComboTheFocus) {
    show(std::nullopt);
    QPushButton* ok = dlg.okButton();
    // Moves the focus away first, so that only the repaint can bring it back to the combo box.
    ok->setFocus();
    ASSERT_EQ(dlg.focusWidget(), ok);
    dlg.repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(focusInCombo());
}

TEST_F(WelcomeDialogTest, TypingStopsAtTheFieldsWidth) {
    show(std::nullopt);
    // Forty wide letters are more than the field can show, so some must be rejected: between 17
    // and 39 may remain, and their measured width must fit the field.
    typeName(QString(40, QChar(u'Ш')));
    QLineEdit* field = dlg.nameCombo()->lineEdit();
    const int typed = field->text().size();
    EXPECT_GT(typed, 16);  // a name of 17 wide letters still fits, to be refused on OK
    EXPECT_LT(typed, 40);
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->width());
}

// A list far larger than any real one is refused with a message over the
// dialog, which opens with an empty list; the file stays as it is.
TEST_F(WelcomeDialogTest, AHugeListIsRefusedWithAMessage) {
    testing::writeNamesFile(namesFile, {"Борис"});
    // Grows the file with zero bytes to one byte over the limit, the smallest size that must be
    // refused.
    ASSERT_EQ(::truncate(namesFile.c_str(), static_cast<off_t>(PROFILE_FILE_LIMIT) + 1), 0);
    show(std::nullopt);
    // Waits with the event loop running, since the message may come only after the dialog is up.
    QTRY_COMPARE(boxes.boxes().size(), std::size_t{1});
    EXPECT_EQ(boxes.texts()[0], QString::fromStdString(NamesFileTooLargeMessage(namesFile)));
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(dlg.nameCombo()->count(), 0);
    // The same size as before shows that the refused file was neither cut nor replaced by an empty
    // list.
    EXPECT_EQ(std::filesystem::file_size(namesFile), PROFILE_FILE_LIMIT + 1);
}

TEST_F(WelcomeDialogTest, AListOfOrdinarySizeShowsNoMessage) {
    show(std::vector<std::string>{"Борис"});
    // A message could arrive late, so the test gives it 20 milliseconds; checking at once might
    // pass too early.
    QTest::qWait(20);
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace shtormal::ui
