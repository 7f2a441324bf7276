/*
 * Translates messages that arrive as finished UTF-8 text, with their numbers and names already
 * filled in. translatedGameText looks up the whole text in GAME_TEXTS, then falls back to single
 * lines; a line that is no entry is matched against patterns made from the entries with
 * placeholders, and the captured values go into the translated entry. A line that matches nothing
 * comes back unchanged.
 */
#include "ui/language/game_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <iterator>

namespace shtormal::ui {

namespace {

// Must equal the context literal in each entry below, or the lookups find no translation and give
// back the source text. The entries repeat it as a literal because Qt's lupdate tool reads it from
// the source.
constexpr const char* CONTEXT = "shtormal::ui::GameTexts";

// Each as the engine, the records table and the name list write it.
const char* const GAME_TEXTS[] = {
    // The message line and the end of a game.
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts",
                      "Выберите  расстановку  своих  кораблей,  нажимая  кнопку  <Начало>,  когда  комбинация  Вас  "
                      "устроит  -  делайте  первый  выстрел !"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", " ЖЕЛАЕМ  УДАЧИ ! "),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "ПОБЕДА!         Вы затратили на партию  -  %1  ходов !"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "ПОБЕДА!         Вы затратили на партию  -  %1  ход !"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "ПОБЕДА!         Вы затратили на партию  -  %1  хода !"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Увы, друг мой, Вы проиграли сражение !"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Хотите продолжить?"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Партия!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Счет партий: %1  :  %2"),
    // The records table's boxes and dialogs.
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Не удается открыть файл таблицы рекордов!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts",
                      "Не удается открыть файл таблицы рекордов.\nВозможна таблица повреждена или удалена!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts",
                      "Не удается прочитать файл таблицы рекордов.\nВозможно таблица повреждена или удалена!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts",
                      "Не удается прочитать файл таблицы рекордов.\nВозможна таблица повреждена или удалена!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Повреждена таблица рекордов.\nОна будет обнулена!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Error"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Ошибка чтения или записи файла таблицы рекордов!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Номер"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", " Имя игрока "),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Результат"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "                  Таблица  рекордов"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Поздравляем !"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Ваш результат попал в таблицу рекордов !!!"),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "                        Таблица  рекордов"),
    // The player's name.
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Введите не более 16 символов."),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Символ «%1» нельзя использовать в имени игрока."),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Символ с кодом %1 нельзя использовать в имени игрока."),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Таблица рекордов не может его сохранить."),
    // The name list's file.
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts",
                      "Файл списка имён %1 слишком велик (больше %2 МБ), чтобы быть списком имён игры."),
    QT_TRANSLATE_NOOP("shtormal::ui::GameTexts", "Он не прочитан, и новые имена в него не записываются."),
};

// A known text as a pattern that matches the whole of a line: %1 and %2
// match anything.
struct TextPattern {
    // Points at a GAME_TEXTS literal, which lives as long as the program, and serves as the lookup
    // key once the pattern has matched.
    const char* source;
    QRegularExpression pattern;
};

// Turns each entry with placeholders into an anchored expression. "Счет партий: %1  :  %2"
// becomes, escapes aside, "^Счет партий: (.*)  :  (.*)$". Groups are numbered by position, not by
// placeholder number, so an entry must have %1 before %2 or the values would be swapped.
std::vector<TextPattern> makePatterns() {
    static const QRegularExpression placeholder(QStringLiteral("%[12]"));
    std::vector<TextPattern> patterns;
    for (const char* source : GAME_TEXTS) {
        const QString text = QString::fromUtf8(source);
        // Entries without placeholders need no pattern, as isKnown finds them by plain comparison.
        if (!text.contains(placeholder)) continue;
        QString expression = QStringLiteral("^");
        qsizetype from = 0;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text)) {
            // Escaping makes the brackets and full stops in an entry match only themselves.
            expression += QRegularExpression::escape(text.mid(from, m.capturedStart() - from));
            expression += QStringLiteral("(.*)");
            from = m.capturedEnd();
        }
        expression += QRegularExpression::escape(text.mid(from)) + QStringLiteral("$");
        patterns.push_back({source, QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption)});
    }
    return patterns;
}

bool isKnown(const QString& text) {
    for (const char* source : GAME_TEXTS)
        if (text == QString::fromUtf8(source)) return true;
    return false;
}

QString translatedLine(const QString& line) {
    // A text still holding its "%1" is itself an entry, so it is translated here with the
    // placeholder left in for the caller to fill.
    if (isKnown(line)) return QCoreApplication::translate(CONTEXT, line.toUtf8().constData());
    // Built once, at the first line that needs it. Only source texts are kept, so translations are
    // still looked up at each call and follow a change of translator.
    static const std::vector<TextPattern> patterns = makePatterns();
    for (const TextPattern& p : patterns) {
        // The first match in table order wins. "…21  ход !" fails the "ходов" entry and matches
        // the next one, capturing "21"; the different endings keep the three victory texts apart.
        const QRegularExpressionMatch m = p.pattern.match(line);
        if (!m.hasMatch()) continue;
        // Without a translation this is the source text itself, and filling in the captured values
        // gives the original line again.
        const QString translated = QCoreApplication::translate(CONTEXT, p.source);
        // Both at once, so that %2 inside what %1 carries stays as it is.
        return m.lastCapturedIndex() >= 2 ? translated.arg(m.captured(1), m.captured(2))
                                          : translated.arg(m.captured(1));
    }
    return line;
}

}  // namespace

QString translatedGameText(const std::string& utf8Text) {
    const QString text = QString::fromStdString(utf8Text);
    // The whole text goes first because some entries contain a line break and would never match
    // once split.
    if (isKnown(text)) return QCoreApplication::translate(CONTEXT, text.toUtf8().constData());
    QStringList lines = text.split(QLatin1Char('\n'));
    // Lines are translated independently, so a message joined from several entries, or from an
    // entry and unknown text, is translated as far as its lines are known. An empty text gives one
    // empty line and comes back empty.
    for (QString& line : lines) line = translatedLine(line);
    return lines.join(QLatin1Char('\n'));
}

// Copies only the pointers, in table order; the texts are literals, so the pointers stay valid.
std::vector<const char*> knownGameTexts() { return {std::begin(GAME_TEXTS), std::end(GAME_TEXTS)}; }

}  // namespace shtormal::ui
