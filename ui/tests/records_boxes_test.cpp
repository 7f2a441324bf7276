/*
 * Fails one file call after another while a won game's record is saved, until a failure turns up
 * in the program's log, then checks that the player saw no box and that the table is whole. Boxes
 * are recorded instead of shown, and a message handler put in for each round gathers Qt's warnings
 * in a vector shared by the file.
 */
#include "ui/dialogs/records_boxes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "records/files/file_faults.h"
#include "records/new_record.h"
#include "ui/tests/recording_message_boxes.h"

namespace shtormal::ui {
namespace {

using testing::RecordingMessageBoxes;

struct LogLine {
    QString category;
    QString text;
};
// Global because Qt takes a plain function as its message handler, which cannot carry state.
std::vector<LogLine> warningsLogged;

void NoteWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg) warningsLogged.push_back({QString::fromUtf8(context.category), text});
}

// A won game whose new table is in place but whose folder cannot be synced
// afterwards: the player is shown nothing, since the record did land, and
// the program's log says what went wrong.
TEST(RecordsBoxesTest, AFailureAfterTheNewTableLandedGoesToTheLogOnly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path records = folder.path().toStdString();
    bool logged = false;
    for (std::int64_t n = 1; !logged; ++n) {
        std::filesystem::remove(records / RECORDS_FILE_NAME);
        RecordingMessageBoxes boxes;
        RecordsBoxes ui(boxes);
        warningsLogged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(NoteWarning);
        file_faults::Set({n, EIO, false, false, false, false});
        Qualification qualification = QualifyRecord(25, "Иван", ui, records);
        if (qualification.record) InsertAndSave(std::move(*qualification.record), ui);
        const std::int64_t calls = file_faults::CallsCounted();
        file_faults::Clear();
        qInstallMessageHandler(previous);
        // Once n is past the last counted call no fault was hit, so this ends the loop instead of
        // letting it run for ever.
        ASSERT_LE(n, calls) << "no call's failure was logged";
        for (const LogLine& line : warningsLogged) {
            if (line.category != "shtormal.files") continue;
            logged = true;
            EXPECT_TRUE(boxes.texts().empty()) << boxes.texts().front().toStdString();
            EXPECT_TRUE(line.text.contains(QString::fromUtf8(RECORDS_FILE_NAME))) << line.text.toStdString();
            // Nine records of 24 bytes: digit 1, spaces 2, name 17, space 1, result 2, LF 1.
            EXPECT_EQ(std::filesystem::file_size(records / RECORDS_FILE_NAME), 216u);
        }
    }
}

}  // namespace
}  // namespace shtormal::ui
