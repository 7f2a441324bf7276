/*
 * Runs the real message boxes and checks what they show and how they can be closed. Each call
 * blocks in a modal loop, so a test first queues a callback, then opens the box; the callback
 * copies the box's state into a ShownBox and presses a key or a button to end the loop. The
 * expectations on that copy run after the call has returned.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/dialogs/message_boxes.h"
#include "ui/tests/qt_printers.h"
#include "ui/tests/screenshots.h"

namespace shtormal::ui {
namespace {

// A box's caption is the program's name: the executable's file name.
const QString PROGRAM_NAME = QStringLiteral("shtormal_dialog_tests");

// What a box on screen showed, seen from inside its own modal loop.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // sorted: the order on screen is the style's
    QString defaultButton;
    // Kept for comparison with the expected owner only; it is never followed.
    QWidget* parent = nullptr;
};

// Looks at the next box once it is up, then acts on it.
void whenBoxIsUp(ShownBox& shown, std::function<void(QMessageBox&)> act) {
    // This function returns before the timer fires, so act is captured by copy. shown is captured
    // by reference and must outlive the box's loop, as must whatever act itself refers to.
    QTimer::singleShot(0, [&shown, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed check leaves only this callback: act is not run and shown keeps its defaults,
        // while the test itself goes on.
        ASSERT_NE(box, nullptr);
        shown.caption = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) shown.buttons << b->text();
        shown.buttons.sort();
        // A box may have no default button, which is recorded as an empty text.
        shown.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        shown.parent = box->parentWidget();
        act(*box);
    });
}

// Looks a button up by its exact text, as the order on screen depends on the style; gives null
// when no button has that text.
QPushButton* buttonOf(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

struct NoticeCase {
    const char* what;
    QMessageBox::Icon icon;
    int closeKey;  // 0: a click on OK
};

TEST(QtMessageBoxes, ANoticeHasOnlyOkAndTheProgramsNameAndEnterOrEscClosesIt) {
    const NoticeCase cases[] = {
        {"warning, Esc", QMessageBox::Warning, Qt::Key_Escape},
        {"no icon, Enter", QMessageBox::NoIcon, Qt::Key_Return},
        {"warning, click", QMessageBox::Warning, 0},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        QtMessageBoxes boxes;
        QWidget owner;
        ShownBox shown;
        // Stays false if the callback never reached the box, so the test fails in that case too.
        bool closed = false;
        whenBoxIsUp(shown, [&](QMessageBox& box) {
            testing::saveScreenshot(box, QStringLiteral("notice"));
            if (c.closeKey)
                QTest::keyClick(&box, static_cast<Qt::Key>(c.closeKey));
            else
                QTest::mouseClick(buttonOf(box, QStringLiteral("OK")), Qt::LeftButton);
            // A box that ignored the key or click is ended by force; otherwise inform() would
            // never return and the test would hang instead of failing.
            closed = !box.isVisible();
            if (!closed) box.done(0);
        });
        boxes.inform(&owner, QStringLiteral("Повреждена таблица рекордов.\nОна будет обнулена!"), c.icon);
        EXPECT_TRUE(closed);
        EXPECT_EQ(shown.caption, PROGRAM_NAME);
        EXPECT_EQ(shown.text, QStringLiteral("Повреждена таблица рекордов.\nОна будет обнулена!"));
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.buttons, QStringList{"OK"});
        EXPECT_EQ(shown.defaultButton, "OK");
        EXPECT_EQ(shown.parent, &owner);
    }
}

TEST(QtMessageBoxes, ANoticeWithoutOwnerGoesOverTheActiveWindow) {
    QtMessageBoxes boxes;
    QWidget active;
    active.show();
    QApplication::setActiveWindow(&active);
    // The notice is given no owner and has to find the active window by itself, so there is
    // nothing to test until this window really is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    ShownBox shown;
    whenBoxIsUp(shown, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    boxes.warn(QStringLiteral("Error"));
    EXPECT_EQ(shown.parent, &active);
    EXPECT_EQ(shown.icon, QMessageBox::Warning);
}

struct AnswerCase {
    const char* button;
    bool yes;
};

// The question is run modally and answered from inside its own loop after
// Esc and the close box have been tried.
TEST(QtMessageBoxes, AQuestionIgnoresEscAndTheCloseBoxAndAnswersTheButtonClicked) {
    // Both answers are tried, so a box that gave the same result for either button would fail one
    // pass.
    for (const AnswerCase c : {AnswerCase{"Да", true}, AnswerCase{"Нет", false}}) {
        SCOPED_TRACE(c.button);
        QtMessageBoxes boxes;
        ShownBox shown;
        bool stayedOpen = false;
        whenBoxIsUp(shown, [&](QMessageBox& box) {
            testing::saveScreenshot(box, QStringLiteral("question"));
            // Neither attempt may close the box. Visibility is read after both and before the
            // click, as the click on the answer is what ends the loop.
            QTest::keyClick(&box, Qt::Key_Escape);
            box.close();
            stayedOpen = box.isVisible();
            QTest::mouseClick(buttonOf(box, QString::fromUtf8(c.button)), Qt::LeftButton);
        });
        const bool answer = boxes.askYesNo(nullptr, QStringLiteral("Хотите продолжить?"), QStringLiteral("Партия!"),
                                           QMessageBox::Critical);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(answer, c.yes);
        EXPECT_EQ(shown.caption, QStringLiteral("Партия!"));
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        // In sorted order, as whenBoxIsUp leaves them, not as they stand on screen.
        EXPECT_EQ(shown.buttons, (QStringList{"Да", "Нет"}));
        EXPECT_EQ(shown.defaultButton, QStringLiteral("Да"));
    }
}

TEST(QtMessageBoxes, EnterAnswersAQuestionYes) {
    QtMessageBoxes boxes;
    ShownBox shown;
    // No button is clicked: Enter goes to the default button, which is "Да".
    whenBoxIsUp(shown, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_TRUE(boxes.askYesNo(nullptr, QStringLiteral("Ещё?"), QString(), QMessageBox::Critical));
    EXPECT_EQ(shown.caption, PROGRAM_NAME) << "a question without a caption has the program's name";
}

}  // namespace
}  // namespace shtormal::ui
