/*
 * Runs samples of the game's texts through translatedGameText, once with no translator installed
 * and once with the English one. textsOfTheGame builds the samples from the text constants and
 * message functions; the plain test expects each back unchanged, while the fixture's tests look
 * for leftover Cyrillic and then compare whole sentences. The translator belongs to the whole
 * application, so the fixture removes it after each of its tests; the plain test relies on none
 * being installed.
 */
#include "ui/language/game_texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>
#include <string>
#include <vector>

#include "engine/game_end.h"
#include "engine/texts.h"
#include "records/name_list.h"
#include "records/player_name_check.h"
#include "records/records_messages.h"
#include "ui/dialogs/records_layout.h"

namespace shtormal::ui {
namespace {

// Every text the engine, the records table and the name list give the
// window, with what they carry filled in as the game fills it.
std::vector<std::string> textsOfTheGame() {
    // The score line is put together from its parts, with 3 and 12 as sample counts; its closing
    // space is part of the text to be recognised.
    std::vector<std::string> all = {texts::PLACEMENT_HINT,
                                    texts::GOOD_LUCK,
                                    texts::DEFEAT,
                                    texts::CONTINUE_QUESTION,
                                    texts::CONTINUE_CAPTION,
                                    std::string(texts::SCORE_PREFIX) + "3" + texts::SCORE_SEPARATOR + "12 ",
                                    records_text::OPEN_FAILED_SHORT,
                                    records_text::OPEN_FAILED,
                                    records_text::READ_FAILED_QUALIFICATION,
                                    records_text::READ_FAILED,
                                    records_text::DAMAGED,
                                    records_text::IO_ERROR,
                                    ui::records_layout::NEW_RECORD_CAPTION,
                                    ui::records_layout::NEW_RECORD_CONGRATULATION,
                                    ui::records_layout::NEW_RECORD_NOTE,
                                    ui::records_layout::RECORDS_VIEW_CAPTION,
                                    NAME_TOO_LONG_MESSAGE,
                                    NamesFileTooLargeMessage("/home/игрок/Names.ini")};
    for (const char* title : ui::records_layout::COLUMN_TITLES) all.emplace_back(title);
    // The result is the misses plus 10, so 10 means no misses and 110 a hundred; each of the 101
    // numbers adds its own text, in case the wording changes with the number.
    for (int n = 10; n <= 110; ++n) all.push_back(VictoryText(n));
    // A character outside the code page, a control character, and one the
    // records file keeps for itself.
    for (const char* name : {"Иван☺", "Ив\x01ан", "Ив&ан", "Ив\x7f"}) {
        const NameCheck check = CheckPlayerName(name);
        // A name that brings no message would add an empty text, which has nothing to translate
        // and would pass unnoticed.
        EXPECT_FALSE(check.message.empty()) << name;
        all.push_back(check.message);
    }
    return all;
}

// One character from U+0400 to U+04FF is enough, so a text translated only in part still counts as
// Russian.
bool hasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// The application keeps only a pointer to an installed translator, so the fixture owns it as a
// member and takes it out before the member is destroyed.
class EnglishTranslation : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load ends SetUp here and the test body does not run, so a missing translation
        // is reported once and not as a failure for each text.
        ASSERT_TRUE(english.load(QStringLiteral(":/translations/shtormal_en.qm")));
        QCoreApplication::installTranslator(&english);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&english); }
    QTranslator english;
};

TEST(GameTexts, InRussianEveryTextStaysAsTheGameWroteIt) {
    for (const std::string& text : textsOfTheGame()) EXPECT_EQ(translatedGameText(text).toStdString(), text);
    EXPECT_EQ(translatedGameText("Иван          против          Компьютера").toStdString(),
              "Иван          против          Компьютера")
        << "a text that is not known stays as it is";
}

TEST_F(EnglishTranslation, EveryTextOfTheGameIsShownInEnglish) {
    for (const std::string& text : textsOfTheGame()) {
        // The path removed below must match the one textsOfTheGame passes in, or the Cyrillic in
        // its folder name fails the check.
        const QString shown = translatedGameText(text);
        // The file's name is the player's own and stays.
        EXPECT_FALSE(hasCyrillic(QString(shown).remove(QStringLiteral("/home/игрок/Names.ini"))))
            << text << " -> " << shown.toStdString();
    }
}

TEST_F(EnglishTranslation, WhatATextCarriesGoesIntoItsTranslation) {
    struct Case {
        std::string text;
        const char* english;
    };
    // The folder named with %2 and %1 shows that a carried value goes in untouched: filling the
    // places one after another could take a marker inside the value for a place to fill. The last
    // case is an unknown text, which stays Russian even with the translator installed.
    const Case cases[] = {
        {VictoryText(10), "VICTORY!         Your result for this game  -  10  (your misses plus 10) !"},
        {VictoryText(21), "VICTORY!         Your result for this game  -  21  (your misses plus 10) !"},
        {VictoryText(23), "VICTORY!         Your result for this game  -  23  (your misses plus 10) !"},
        {std::string(texts::SCORE_PREFIX) + "1" + texts::SCORE_SEPARATOR + "0 ", "Games won: 1  :  0 "},
        {CheckPlayerName("Ив&ан").message,
         "The character “&” cannot be used in a player's name.\nThe records table cannot store it."},
        {CheckPlayerName("Ив\x01").message, "The character with the code U+0001 cannot be used in a player's name."},
        {NamesFileTooLargeMessage("/tmp/%2 и %1/Names.ini"),
         "The name list file /tmp/%2 и %1/Names.ini is too large (over 16 MB) to be the game's list of names.\n"
         "It has not been read, and new names are not written to it."},
        {"Иван", "Иван"},
    };
    for (const Case& c : cases) EXPECT_EQ(translatedGameText(c.text).toStdString(), c.english) << c.text;
}

}  // namespace
}  // namespace shtormal::ui
