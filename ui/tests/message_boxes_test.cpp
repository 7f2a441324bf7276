#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt_message_boxes.h"
#include "qt_printers.h"
#include "recording_message_boxes.h"
#include "screenshots.h"

namespace shtormal::win {
namespace {

using testing::RecordingMessageBoxes;

TEST(ApplicationName, IsTheExecutablesFileNameWithoutExtension) {
    EXPECT_EQ(ApplicationName(), QStringLiteral("shtormal_dialog_tests"));
}

struct AfxCase {
    unsigned asked;
    unsigned shown;
};

TEST(AfxMessageBox, CaptionsWithTheApplicationAndAddsTheFrameworksIcon) {
    const AfxCase cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},    {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION}, {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},       {MB_OK | MB_ICONHAND, MB_OK | MB_ICONHAND},
    };
    for (const AfxCase& c : cases) {
        RecordingMessageBoxes boxes;
        boxes.AfxMessageBox(QStringLiteral("Текст"), c.asked);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].caption, ApplicationName());
        EXPECT_EQ(boxes.Boxes()[0].flags, c.shown) << c.asked;
    }
}

TEST(WindowMessageBox, KeepsTheFlagsAndCaptionsWithTheApplicationOnlyWhenNoneIsGiven) {
    RecordingMessageBoxes boxes;
    QWidget owner;
    boxes.QueueAnswer(IDNO);
    EXPECT_EQ(boxes.MessageBox(&owner, QStringLiteral("Ещё?"), QString(), MB_YESNO), IDNO);
    EXPECT_EQ(boxes.MessageBox(&owner, QStringLiteral("Звук"), QStringLiteral("Ошибка"), MB_OK | MB_ICONHAND), IDOK);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].owner, &owner);
    EXPECT_EQ(boxes.Boxes()[0].caption, ApplicationName());
    EXPECT_EQ(boxes.Boxes()[0].flags, MB_YESNO);
    EXPECT_EQ(boxes.Boxes()[1].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(boxes.Boxes()[1].flags, MB_OK | MB_ICONHAND);
}

struct BoxCase {
    unsigned flags;
    QStringList buttons;  // in order, the first is the default
    QMessageBox::Icon icon;
    QString escape;  // empty: Esc does nothing
};

QStringList ButtonTexts(const QMessageBox& box) {
    QStringList texts;
    // Buttons in the order they were added, which is the order shown.
    for (QAbstractButton* b : box.buttons()) texts << b->text();
    return texts;
}

TEST(QtMessageBoxes, ShowsTheButtonsAndIconAsked) {
    const BoxCase cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, {"OK"}, QMessageBox::Warning, "OK"},
        {MB_OKCANCEL, {"OK", "Отмена"}, QMessageBox::NoIcon, "Отмена"},
        {MB_YESNO | MB_ICONHAND, {"Да", "Нет"}, QMessageBox::Critical, ""},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {"Да", "Нет", "Отмена"}, QMessageBox::Question, "Отмена"},
        {MB_ABORTRETRYIGNORE, {"Прервать", "Повторить", "Пропустить"}, QMessageBox::NoIcon, ""},
        {MB_RETRYCANCEL | MB_ICONASTERISK, {"Повторить", "Отмена"}, QMessageBox::Information, "Отмена"},
    };
    for (const BoxCase& c : cases) {
        std::unique_ptr<QMessageBox> box(
            QtMessageBoxes::MakeBox(nullptr, QStringLiteral("a\nb"), QStringLiteral("cap"), c.flags));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("cap"));
        EXPECT_EQ(box->text(), QStringLiteral("a\nb"));
        EXPECT_EQ(box->icon(), c.icon) << c.flags;
        QStringList shown = ButtonTexts(*box);
        shown.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(shown, expected) << c.flags;
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.buttons.front()) << c.flags;
        EXPECT_EQ(box->escapeButton() ? box->escapeButton()->text() : QString(), c.escape) << c.flags;
    }
}

QPushButton* ButtonOf(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// A real box, run modally and answered by keys and clicks from inside its
// own loop.
TEST(QtMessageBoxes, YesNoBoxIgnoresEscAndTheCloseBoxAndAnswersTheButtonClicked) {
    QtMessageBoxes boxes;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        testing::SaveScreenshot(*box, QStringLiteral("message_box_yes_no"));
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        stayedOpen = box->isVisible();
        QTest::mouseClick(ButtonOf(*box, QStringLiteral("Нет")), Qt::LeftButton);
    });
    const int answer = boxes.MessageBox(nullptr, QStringLiteral("Сыграем ещё?"), QString(), MB_YESNO | MB_ICONHAND);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(answer, IDNO);
}

TEST(QtMessageBoxes, EscAnswersAnOkBoxWithOk) {
    QtMessageBoxes boxes;
    QString caption;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(boxes.AfxMessageBox(QStringLiteral("Повреждена таблица рекордов.\nОна будет обнулена!")), IDOK);
    EXPECT_EQ(caption, ApplicationName());
}

}  // namespace
}  // namespace shtormal::win
