#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>
#include <climits>
#include <ostream>
#include <vector>

#include "engine/game_end.h"
#include "engine/texts.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/new_record_dialog.h"
#include "ui/dialogs/records_dialog.h"
#include "ui/dialogs/rules_dialog.h"
#include "ui/dialogs/welcome_dialog.h"
#include "ui/tests/screenshots.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

enum class Language { Russian, English };

const char* nameOf(Language language) { return language == Language::English ? "English" : "Russian"; }
void PrintTo(Language language, std::ostream* os) { *os << nameOf(language); }

// The program's English translation, installed for as long as it lives.
class InterfaceLanguage {
public:
    explicit InterfaceLanguage(Language language) {
        if (language == Language::Russian) return;
        EXPECT_TRUE(translator_.load(QStringLiteral(":/translations/shtormal_en.qm")));
        QCoreApplication::installTranslator(&translator_);
    }
    ~InterfaceLanguage() { QCoreApplication::removeTranslator(&translator_); }

private:
    QTranslator translator_;
};

// Each text of the widget and its children that does not fit where it is
// drawn, with what it needs and what it has.  A text fits in height when
// its last line's baseline is inside: only the descenders may touch the
// edge, as the about box's title does in its layout.
QStringList cutTexts(const QWidget& top) {
    QStringList cut;
    const auto check = [&cut](const QString& what, const QString& text, QSize needed, QSize has, int descent = 0) {
        if (needed.width() > has.width() || needed.height() - descent > has.height())
            cut << QStringLiteral("%1 «%2» needs %3×%4, has %5×%6")
                       .arg(what, text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(has.width())
                       .arg(has.height());
    };
    for (const QLabel* label : top.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(&top)) continue;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, label->wordWrap() ? room.width() : INT_MAX / 2, INT_MAX / 2), flags, label->text());
        check(QStringLiteral("label"), label->text(), needed.size(), room.size(), label->fontMetrics().descent());
    }
    for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty() || !button->isVisibleTo(&top)) continue;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect needed = button->fontMetrics().boundingRect(QRect(0, 0, INT_MAX / 2, INT_MAX / 2),
                                                                Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
        check(QStringLiteral("button"), button->text(), needed.size(), room.size());
    }
    for (const QTableWidget* list : top.findChildren<QTableWidget*>()) {
        const QHeaderView* header = list->horizontalHeader();
        int columns = 0;
        for (int column = 0; column < list->columnCount(); ++column) {
            const int width = list->columnWidth(column);
            columns += width;
            if (const QTableWidgetItem* title = list->horizontalHeaderItem(column))
                check(QStringLiteral("heading"), title->text(),
                      QSize(header->fontMetrics().horizontalAdvance(title->text()), 0), QSize(width, 0));
            for (int row = 0; row < list->rowCount(); ++row)
                if (const QTableWidgetItem* cell = list->item(row, column))
                    check(QStringLiteral("cell"), cell->text(),
                          QSize(list->fontMetrics().horizontalAdvance(cell->text()), 0), QSize(width, 0));
        }
        check(QStringLiteral("list"), QString(), QSize(columns, 0), QSize(list->viewport()->width(), 0));
    }
    for (const QTextEdit* line : top.findChildren<QTextEdit*>()) {
        if (!line->isVisibleTo(&top)) continue;
        const QSizeF needed = line->document()->size();
        check(QStringLiteral("message"), line->toPlainText(), needed.toSize(), line->viewport()->size());
    }
    return cut;
}

// Each text of the widget and its children a player reads or a screen
// reader speaks (titles, labels, buttons, menus, headings, the message
// line, accessible names) that holds a Russian letter.  The players' names
// are the same in every language and are left out: the default one and
// those given.
QStringList russianTexts(const QWidget& top, const QStringList& names = {}) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList russian;
    const auto check = [&](const QString& what, const QString& text) {
        QString rest = QString(text).remove(QStringLiteral("Безымянный"));
        for (const QString& name : names) rest.remove(name);
        if (rest.contains(cyrillic)) russian << QStringLiteral("%1 «%2»").arg(what, text);
    };
    QList<const QWidget*> widgets{&top};
    for (const QWidget* child : top.findChildren<QWidget*>()) widgets << child;
    for (const QWidget* widget : widgets) {
        if (widget->isWindow()) check(QStringLiteral("title"), widget->windowTitle());
        check(QStringLiteral("accessible name"), widget->accessibleName());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) check(QStringLiteral("label"), label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            check(QStringLiteral("button"), button->text());
        if (const auto* line = qobject_cast<const QTextEdit*>(widget))
            check(QStringLiteral("message"), line->toPlainText());
        if (const auto* list = qobject_cast<const QTableWidget*>(widget))
            for (int column = 0; column < list->columnCount(); ++column)
                if (const QTableWidgetItem* title = list->horizontalHeaderItem(column))
                    check(QStringLiteral("heading"), title->text());
        if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            for (const QAction* menu : bar->actions()) {
                check(QStringLiteral("menu"), menu->text());
                if (menu->menu())
                    for (const QAction* item : menu->menu()->actions())
                        check(QStringLiteral("menu item"), item->text());
            }
    }
    return russian;
}

// Every window and dialog of the game in each language, opened as the
// player opens them, with every text shown whole.  Each is saved as a
// picture (SHTORMAL_SCREENSHOT_DIR) under its language's name.
class InterfaceLanguageTest : public GameWindowTest, public ::testing::WithParamInterface<Language> {
protected:
    InterfaceLanguageTest() : language_(GetParam()) {
        // The window made by the fixture spoke Russian: this one speaks the
        // language of the test.
        reopen();
        QApplication::setActiveWindow(dlg.get());
    }

    // Checks the dialog's texts and saves its picture.
    void look(QWidget& widget, const QString& name) {
        EXPECT_EQ(cutTexts(widget).join(QLatin1Char('\n')).toStdString(), "") << name.toStdString();
        if (GetParam() == Language::English) {
            EXPECT_EQ(russianTexts(widget).join(QLatin1Char('\n')).toStdString(), "") << name.toStdString();
        }
        saveScreenshot(widget, QStringLiteral("%1_%2").arg(QString::fromLatin1(nameOf(GetParam())).toLower(), name));
        looked_ << name;
    }
    void lookAtModal(const QString& name) {
        whenModal([this, name](QDialog* d) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d)) << name.toStdString();
            look(*d, name);
            d->accept();
        });
    }
    const QStringList& looked() const { return looked_; }

private:
    InterfaceLanguage language_;
    QStringList looked_;
};

TEST_P(InterfaceLanguageTest, EveryDialogShowsItsTextsWhole) {
    show();
    look(*dlg, "window");
    lookAtModal("about");
    dlg->showAbout();
    lookAtModal("rules");
    dlg->showRules();
    lookAtModal("records");
    dlg->showRecords();
    lookAtModal("welcome");
    QTest::mouseClick(dlg->startButton(), Qt::LeftButton);
    look(*dlg, "window_started");

    // A game won without a miss: the new record, then the score.
    boxes.queueAnswer(false);
    std::vector<int> ships;
    for (int c = 0; c < 100; ++c)
        if (ShipAt(game(), Side::Computer, c)) ships.push_back(c);
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (i + 1 == ships.size()) lookAtModal("new_record");
        clickCell(ships[i] / 10, ships[i] % 10);
    }
    EXPECT_EQ(PlayerWins(game()), 1);
    look(*dlg, "window_game_over");
    EXPECT_EQ(looked(), (QStringList{"window", "about", "rules", "records", "welcome", "window_started", "new_record",
                                     "window_game_over"}));
}

// Each text the message line shows in a game, with the largest numbers it
// can hold.
TEST_P(InterfaceLanguageTest, TheMessageLineShowsEachOfItsTextsWhole) {
    show();
    pressStart("Иван");
    const std::string messages[] = {texts::PLACEMENT_HINT,
                                    texts::GOOD_LUCK,
                                    VictoryText(1),
                                    VictoryText(2),
                                    VictoryText(99),
                                    texts::DEFEAT,
                                    std::string(texts::SCORE_PREFIX) + "999" + texts::SCORE_SEPARATOR + "999 "};
    for (const std::string& message : messages) {
        dlg->controller().ShowMessage(message);
        EXPECT_EQ(cutTexts(*dlg).join(QLatin1Char('\n')).toStdString(), "") << message;
        if (GetParam() == Language::English) {
            EXPECT_EQ(russianTexts(*dlg, {QStringLiteral("Иван")}).join(QLatin1Char('\n')).toStdString(), "")
                << message;
        }
    }
}

// The files the game writes are the same bytes in either language: the
// name list's section and keys, «Безымянный» in the records table, code
// page 1251.
class FilesInEitherLanguageTest : public GameWindowTest {
protected:
    struct Files {
        QByteArray names;
        QByteArray records;
    };

    // Two runs, as a player has them: a won game with no name given, then
    // a won game as Иван.
    Files playTwoRuns(Language language) {
        QFile::remove("Names.ini");
        QFile::remove("Rec.qrx");
        const InterfaceLanguage speaking(language);
        for (const QString& name : {QString(), QStringLiteral("Иван")}) {
            reopen();
            show();
            whenModal([name](QDialog* welcome) {
                welcome->findChild<QComboBox*>()->setEditText(name);
                welcome->accept();
            });
            QTest::mouseClick(dlg->startButton(), Qt::LeftButton);
            boxes.queueAnswer(false);
            std::vector<int> ships;
            for (int c = 0; c < 100; ++c)
                if (ShipAt(game(), Side::Computer, c)) ships.push_back(c);
            for (std::size_t i = 0; i < ships.size(); ++i) {
                if (i + 1 == ships.size()) whenModal([](QDialog* record) { record->accept(); });
                clickCell(ships[i] / 10, ships[i] % 10);
            }
            EXPECT_EQ(PlayerWins(game()), 1) << nameOf(language);
        }
        return {readWhole("Names.ini"), readWhole("Rec.qrx")};
    }

    static QByteArray readWhole(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(FilesInEitherLanguageTest, AreTheSameBytes) {
    const Files russian = playTwoRuns(Language::Russian);
    const Files english = playTwoRuns(Language::English);
    ASSERT_EQ(russian.records.size(), 216);
    EXPECT_TRUE(russian.names.contains(QByteArray("\xc8\xe2\xe0\xed"))) << "Иван in code page 1251";
    EXPECT_EQ(english.names, russian.names);
    EXPECT_EQ(english.records, russian.records);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, InterfaceLanguageTest, ::testing::Values(Language::Russian, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) { return nameOf(info.param); });

}  // namespace
}  // namespace shtormal::testing
