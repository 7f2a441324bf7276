#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace shtormal::testing {

// Types text into a widget one key at a time; unlike QTest::keyClicks it
// takes any letter, Cyrillic included.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace shtormal::testing
