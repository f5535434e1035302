// The editor keeps the user's work: the question before changes are dropped, open into a fresh
// document, Save and Save As, names and folders of the file dialogs, stroke undo and redo,
// playback and the preview agreeing with the current frame, and sequence data per document.
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/file_io.h"
#include "qt/widgets.h"
#include "sequence/overlay.h"
#include "sequence/rect_file.h"
#include "view/render.h"

namespace zra {
namespace {

namespace fs = std::filesystem;

const QString kTitle = "Varnek's ZRA reader";

// Each test starts with a 3-frame, 16 by 12 sample opened from path_; its file name shows as
// walk.zra in the titles.
class Document : public testing::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        path_ = Sample(3, 16, 12);
        Open(path_);
        ASSERT_TRUE(dialogs_.errors.empty());
    }
    // A pen stroke at zoom 1 from (x0, y0) to (x1, y1) in the current frame, with a pen that
    // differs from what is there.
    void Stroke(int x0, int y0, int x1, int y1) {
        // Clicking the tool button selects the pen tool before each stroke, whatever tool an
        // earlier step left.
        mainUi().penTool->click();
        // The pen differs from the start pixel, so every stroke changes at least that pixel. It
        // therefore marks the document changed and makes an undo step.
        state().session.SetPen(Pixel(state().session.CurrentFrame(), x0, y0) == 201 ? 202 : 201);
        view().PointerPressed(Qt::LeftButton, x0, y0);
        // The move goes straight to the zoomed view's handler, between press and release, so the
        // stroke runs from the start point to the end point.
        viewUi().zoomedView->onMouseMove(Qt::LeftButton, x1, y1);
        view().PointerReleased(Qt::LeftButton, x1, y1);
    }
    std::uint8_t Pixel(std::int32_t frame, std::int32_t x, std::int32_t y) const {
        const SpriteDocument& d = editor_->state.document;
        // Frames lie one after another, width * height bytes each, in rows of width bytes. In the
        // 16 by 12 sample, pixel (2, 7) of frame 2 is at 2 * 192 + 7 * 16 + 2 = 498.
        return d.frames.bytes[std::size_t(frame) * std::size_t(d.header.width * d.header.height) +
                              std::size_t(y * d.header.width + x)];
    }
    // The view's picture is the given frame rendered on its own.
    bool ViewShows(std::int32_t frame) {
        Bitmap24 b(state().document.header.width, state().document.header.height);
        // The row callback does nothing; only the finished picture is compared.
        RenderFrameRows(state().document, frame, b, [](std::int32_t) {});
        const Bitmap24& shown = state().viewBitmap;
        // Requires the same size and the same bytes, 3 per pixel, over the whole picture.
        return shown.width() == b.width() && shown.height() == b.height() &&
               std::equal(b.data(), b.data() + std::size_t(b.width()) * std::size_t(b.height()) * 3, shown.data());
    }
    void ChooseFrame(int frame) {
        mainUi().frameSelector->setCurrentIndex(frame);
        // Setting the selector is followed by the main window's handler, which shows the selected
        // frame.
        mainWindow().ShowSelectedFrame();
    }
    // New ZRA with the dialog closed by itself, as exec() would otherwise wait for a person.
    void NewThroughTheMenu(bool confirm) {
        // The zero timer fires inside the event loop of NewSprite's modal dialog and answers it
        // from there. If the question about changes was cancelled, the dialog never opened and the
        // timer finds it hidden.
        QTimer::singleShot(0, [this, confirm] {
            if (!newFile().isVisible()) return;  // the question was answered with Cancel
            if (confirm) {
                newFile().CreateDocument();
            } else {
                newFile().Cancel();
            }
        });
        mainWindow().NewSprite();
        // Runs the timer if no modal loop ran it, so it cannot fire during a later step.
        ProcessWaitingMessages();
    }
    std::string path_;
};

TEST_F(Document, TitlesShowTheNameAndAMarkWhileThereAreChanges) {
    EXPECT_EQ(mainWindow().windowTitle(), "walk.zra \u2014 " + kTitle);
    EXPECT_EQ(view().windowTitle(), "walk.zra");
    Stroke(1, 1, 3, 1);
    EXPECT_EQ(mainWindow().windowTitle(), "walk.zra* \u2014 " + kTitle);
    // StepHistory(true) undoes and false redoes. Undoing back to the saved state removes the mark,
    // and redoing brings it back.
    view().StepHistory(true);
    EXPECT_EQ(mainWindow().windowTitle(), "walk.zra \u2014 " + kTitle);
    view().StepHistory(false);
    EXPECT_EQ(mainWindow().windowTitle(), "walk.zra* \u2014 " + kTitle);

    // Save writes the document's own file, without a dialog.
    const std::size_t asked = dialogs_.fileRequests.size();
    EXPECT_TRUE(mainWindow().SaveSprite());
    EXPECT_EQ(dialogs_.fileRequests.size(), asked);
    EXPECT_EQ(mainWindow().windowTitle(), "walk.zra \u2014 " + kTitle);
    SpriteDocument saved;
    RecordingSink sink;
    LoadSpriteFile(saved, path_, sink);
    // The file written holds the edited frames.
    EXPECT_EQ(saved.frames.bytes, state().document.frames.bytes);

    newFileUi().widthEdit->setText("8");
    // The document was just saved, so the new one replaces it without a question.
    newFile().CreateDocument();
    EXPECT_EQ(mainWindow().windowTitle(), "New ZRA \u2014 " + kTitle);
    EXPECT_EQ(view().windowTitle(), "New ZRA");
}

TEST_F(Document, SaveOfAnUnchangedDocumentWritesItsFileByteForByte) {
    const Bytes original = ReadWholeFile(path_);
    // Removing the file first makes the save write it anew. For an unchanged document the save
    // must give back exactly the bytes it was read from.
    fs::remove(path_);
    EXPECT_TRUE(mainWindow().SaveSprite());
    EXPECT_EQ(ReadWholeFile(path_), original);
    EXPECT_EQ(dialogs_.fileRequests.size(), 1u);  // only the open

    // A new document asks for a name.
    newFile().CreateDocument();
    // A new document has no file, so Save shows the Save As dialog with the document's name plus
    // .zra. Cancelling that dialog makes Save return false.
    dialogs_.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(mainWindow().SaveSprite());
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save ZRA (buf)");
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "New ZRA.zra");
}

TEST_F(Document, ChangesAreAskedAboutBeforeOpenNewOrClose) {
    const std::string other = Sample(2, 10, 10, "other.zra");
    enum Command { kOpen, kNew, kClose };
    struct Case {
        Command command;
        Answer answer;
        bool goesOn;
    };
    // Cancel stops each command and keeps everything. Discard or Save lets the command go on, and
    // Save first writes the edits to walk.zra.
    for (const Case& c : std::vector<Case>{{kOpen, Answer::Cancel, false},  {kOpen, Answer::Discard, true},
                                           {kOpen, Answer::Save, true},     {kNew, Answer::Cancel, false},
                                           {kNew, Answer::Discard, true},   {kClose, Answer::Cancel, false},
                                           {kClose, Answer::Save, true}}) {
        SCOPED_TRACE(::testing::Message() << "command " << c.command << ", answer " << int(c.answer));
        dialogs_.fileAnswers.clear();  // what a cancelled command left
        // If the last case left an edited document, the reopening below will ask about it, so
        // Discard is queued for that question.
        if (state().DocumentChanged()) dialogs_.answers.push_back(Answer::Discard);
        // Rewrites the sample so the file on disk holds the edits only when this case saves them.
        Sample(3, 16, 12);  // the file as it was
        Open(path_);
        mainWindow().show();
        Stroke(2, 2, 5, 2);
        // The frames after the stroke, to compare with what is kept or written.
        const std::vector<std::uint8_t> edited = state().document.frames.bytes;
        dialogs_.questions.clear();
        dialogs_.answers.push_back(c.answer);
        const std::size_t asked = dialogs_.fileRequests.size();
        // Only the close case sets this, from the result of close().
        bool closed = false;
        switch (c.command) {
            case kOpen:
                Open(other);
                break;
            case kNew:
                NewThroughTheMenu(true);
                break;
            case kClose:
                closed = mainWindow().close();
                break;
        }
        // Each command asks exactly one question, naming the document.
        EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"Save changes to walk.zra?"});
        if (!c.goesOn) {
            EXPECT_EQ(state().document.frames.bytes, edited);
            EXPECT_EQ(state().documentPath, path_);
            EXPECT_EQ(mainWindow().windowTitle(), "walk.zra* \u2014 " + kTitle);
            EXPECT_TRUE(mainWindow().isVisible());
            // The open dialog never came.
            EXPECT_TRUE(c.command != kOpen || dialogs_.fileRequests.size() == asked);
            continue;
        }
        EXPECT_TRUE(c.command != kOpen || state().documentPath == other);
        EXPECT_TRUE(c.command != kNew || state().DocumentName() == "New ZRA");
        EXPECT_TRUE(c.command != kClose || closed);
        SpriteDocument onDisk;
        RecordingSink sink;
        LoadSpriteFile(onDisk, path_, sink);
        // The file on disk holds the edits exactly when the answer was Save; Discard leaves the
        // rewritten original.
        EXPECT_EQ(onDisk.frames.bytes == edited, c.answer == Answer::Save);
    }

    // Nothing to ask when the document is as saved, also after undoing back to it.
    Open(path_);
    // A one-pixel stroke, undone at once, brings the document back to its saved state.
    Stroke(1, 1, 1, 1);
    view().StepHistory(true);
    dialogs_.questions.clear();
    Open(path_);
    EXPECT_TRUE(dialogs_.questions.empty());
}

TEST_F(Document, ASaveThatFailsOrIsCancelledKeepsTheDocumentAndAsksNoFurther) {
    const std::string other = Sample(2, 10, 10, "other.zra");
    enum Command { kOpen, kNew, kClose };
    enum Failure { kCannotWrite, kSaveAsCancelled };
    // Two ways a Save answer can fail: the document's folder is removed after opening, so writing
    // fails with one error, or a new document's Save As dialog is cancelled.
    for (const Failure failure : {kCannotWrite, kSaveAsCancelled}) {
        for (const Command command : {kOpen, kNew, kClose}) {
            SCOPED_TRACE(::testing::Message() << "failure " << failure << ", command " << command);
            dialogs_.fileAnswers.clear();
            dialogs_.answers.clear();
            if (state().DocumentChanged()) dialogs_.answers.push_back(Answer::Discard);
            if (failure == kCannotWrite) {
                // A document whose folder is gone by the time it is saved.
                fs::create_directory(dir_ / "gone");
                // The sample is written into the new folder and opened from there.
                Open(Sample(3, 16, 12, "gone/walk.zra"));
            } else {
                NewThroughTheMenu(true);  // a new document: Save asks for a name
            }
            mainWindow().show();
            Stroke(2, 2, 5, 2);
            // Removed only after the open and the stroke, so that only the save meets the missing
            // folder.
            if (failure == kCannotWrite) fs::remove_all(dir_ / "gone");
            const std::vector<std::uint8_t> edited = state().document.frames.bytes;
            const std::string path = state().documentPath;
            const QString title = mainWindow().windowTitle();
            const std::size_t steps = state().history.UndoSteps();
            dialogs_.errors.clear();
            dialogs_.answers.push_back(Answer::Save);
            // The cancelled Save As takes the first file answer. The second would go to an open
            // dialog, and the count below shows that none came.
            if (failure == kSaveAsCancelled) dialogs_.fileAnswers.push_back(std::nullopt);
            dialogs_.fileAnswers.push_back(other);  // what an open dialog would take
            const std::size_t asked = dialogs_.fileRequests.size();
            switch (command) {
                case kOpen:
                    mainWindow().OpenSprite();
                    break;
                case kNew:
                    NewThroughTheMenu(true);
                    break;
                case kClose:
                    // Close is refused, so the window stays.
                    EXPECT_FALSE(mainWindow().close());
                    break;
            }
            // A new document of the same size would keep the pixels, but not the undo steps.
            EXPECT_EQ(state().document.frames.bytes, edited);
            EXPECT_EQ(state().history.UndoSteps(), steps);
            EXPECT_EQ(state().documentPath, path);
            EXPECT_EQ(mainWindow().windowTitle(), title);
            EXPECT_TRUE(mainWindow().isVisible());
            EXPECT_TRUE(state().DocumentChanged());
            // Only the Save As dialog came, and no open dialog after it.
            EXPECT_EQ(dialogs_.fileRequests.size(), asked + (failure == kSaveAsCancelled ? 1 : 0));
            if (failure == kSaveAsCancelled) {
                EXPECT_EQ(dialogs_.fileRequests.back().title, "Save ZRA (buf)");
            }
            // A failed write reports one error; a cancelled Save As reports none.
            EXPECT_EQ(dialogs_.errors.size(), failure == kCannotWrite ? 1u : 0u);
        }
    }
}

TEST_F(Document, ANewDocumentHasNothingToLoseUntilTheFirstChange) {
    enum Command { kOpen, kNew, kClose };
    for (const Command command : {kOpen, kNew, kClose}) {
        SCOPED_TRACE(command);
        NewThroughTheMenu(true);
        EXPECT_EQ(mainWindow().windowTitle(), "New ZRA \u2014 " + kTitle);
        EXPECT_FALSE(state().DocumentChanged());
        mainWindow().show();
        dialogs_.questions.clear();
        dialogs_.answers.push_back(Answer::Cancel);  // were it asked, it would stay
        switch (command) {
            case kOpen:
                Open(path_);
                EXPECT_EQ(state().documentPath, path_);
                break;
            case kNew:
                // Set before the dialog opens. A width of 8 afterwards shows the box kept the
                // value and the document was made without a question first.
                newFileUi().widthEdit->setText("8");
                NewThroughTheMenu(true);
                EXPECT_EQ(state().document.header.width, 8);
                break;
            case kClose:
                EXPECT_TRUE(mainWindow().close());
                break;
        }
        // None of the three commands asked anything, since the new document had nothing to lose.
        EXPECT_TRUE(dialogs_.questions.empty());
        dialogs_.answers.clear();
    }

    // The first stroke marks it, and it is asked about; undone, it has nothing to lose again.
    NewThroughTheMenu(true);
    Stroke(1, 1, 3, 1);
    EXPECT_EQ(mainWindow().windowTitle(), "New ZRA* \u2014 " + kTitle);
    dialogs_.questions.clear();
    dialogs_.answers.push_back(Answer::Cancel);
    Open(path_);
    // The cancelled open keeps the new document, which still has no path.
    EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"Save changes to New ZRA?"});
    EXPECT_TRUE(state().documentPath.empty());
    // Undoing the only stroke makes it unchanged again, so the next open asks nothing.
    view().StepHistory(true);
    EXPECT_EQ(mainWindow().windowTitle(), "New ZRA \u2014 " + kTitle);
    dialogs_.questions.clear();
    Open(path_);
    EXPECT_TRUE(dialogs_.questions.empty());
    EXPECT_EQ(state().documentPath, path_);
}

TEST_F(Document, TheNewDialogOffersTheLastDocumentsSizeAfterACancel) {
    const NewFileDialog::Controls& ui = newFileUi();
    // Reads the three boxes in the order width, height, frames.
    const auto boxes = [&] {
        return std::vector<QString>{ui.widthEdit->text(), ui.heightEdit->text(), ui.framesEdit->text()};
    };
    enum How { kOk, kRefusedThenCancel, kCancel, kEscape, kCloseButton };
    struct Case {
        const char* what;
        std::vector<QString> typed;
        How how;
        std::vector<QString> next;  // what the dialog offers next time
    };
    // After a cancel in any form, the boxes go back to the last size made with OK. Before any such
    // size they show 256, 256 and 1, not the 16 by 12 of the file opened in SetUp.
    const std::vector<Case> cases{
        {"a refused size given up", {"wide", "20", "2"}, kRefusedThenCancel, {"256", "256", "1"}},
        {"a size made", {"32", "24", "3"}, kOk, {"32", "24", "3"}},
        {"another size given up", {"40", "40", "9"}, kCancel, {"32", "24", "3"}},
        {"given up with Esc", {"8", "8", "8"}, kEscape, {"32", "24", "3"}},
        {"given up with the close button", {"9", "9", "9"}, kCloseButton, {"32", "24", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // open() shows the dialog without a modal loop, so the test can type into it and act on it
        // directly.
        newFile().open();
        ui.widthEdit->setText(c.typed[0]);
        ui.heightEdit->setText(c.typed[1]);
        ui.framesEdit->setText(c.typed[2]);
        switch (c.how) {
            case kOk:
                EXPECT_TRUE(newFile().CreateDocument());
                break;
            case kRefusedThenCancel:
                EXPECT_FALSE(newFile().CreateDocument());
                // A refused size marks the box at fault. The mark is gone once the dialog closes,
                // as the check after the switch shows.
                EXPECT_EQ(newFile().MarkedBox(), ui.widthEdit);
                newFile().Cancel();
                break;
            case kCancel:
                newFile().Cancel();
                break;
            case kEscape:
                QTest::keyClick(&newFile(), Qt::Key_Escape);
                break;
            case kCloseButton:
                newFile().close();
                break;
        }
        EXPECT_FALSE(newFile().isVisible());
        EXPECT_EQ(newFile().MarkedBox(), nullptr);
        EXPECT_EQ(boxes(), c.next);
    }
    // Only the OK case made a document, so the width is its 32.
    EXPECT_EQ(state().document.header.width, 32);
}

TEST_F(Document, SequenceChangesAreAskedAboutWithDiscardAndCancel) {
    // Adding an action marks the sequences changed. Opening then asks about them with its own
    // question, and Cancel keeps the action.
    actions().AddAction();
    dialogs_.answers.push_back(Answer::Cancel);
    Open(path_);
    EXPECT_EQ(dialogs_.questions, std::vector<std::string>{"The animation sequences have changes that are not saved"});
    EXPECT_EQ(state().sequences.actionCount, 1);

    // This clears the file answer that the open did not use.
    dialogs_.fileAnswers.clear();  // the open dialog never came
    dialogs_.fileAnswers.push_back(Path("rects.txt"));
    // Saving the rectangles clears the sequences' changed state, so the next open asks nothing and
    // starts with no actions.
    mainWindow().SaveRectangles();
    dialogs_.questions.clear();
    Open(path_);
    EXPECT_TRUE(dialogs_.questions.empty());
    EXPECT_EQ(state().sequences.actionCount, 0);
}

TEST_F(Document, AFailedOpenChangesNothing) {
    // Changes the pixels, the extra number and the actions, so the checks can see that a failed
    // open loses none of them.
    Stroke(1, 1, 4, 4);
    extraInfoUi().numberEdit->setText("9");
    extraInfo().StoreNumber();
    actions().AddAction();
    const SpriteDocument before = state().document;
    const std::size_t steps = state().history.UndoSteps();
    const QString mainTitle = mainWindow().windowTitle();
    // 600 bytes of 'a' do not form a sprite file.
    WriteWholeFile(Path("text.zra"), Bytes(600, 'a'));
    // A record shorter than its length field is found only once decoding has begun.
    Bytes broken = ReadWholeFile(path_);
    broken[532 + 12] = broken[532 + 13] = 0;
    WriteWholeFile(Path("broken.zra"), broken);
    for (const std::string& bad : {Path("text.zra"), Path("broken.zra")}) {
        SCOPED_TRACE(bad);
        dialogs_.errors.clear();
        // Two Discards answer the questions about the changed document and the changed sequences,
        // so the open gets as far as reading the file.
        dialogs_.answers.assign({Answer::Discard, Answer::Discard});
        Open(bad);
        ASSERT_EQ(dialogs_.errors.size(), 1u);
        // The error message must begin with the file's path; rfind at position 0 matches only a
        // prefix.
        EXPECT_EQ(dialogs_.errors[0].rfind(bad, 0), 0u) << dialogs_.errors[0];
        EXPECT_EQ(state().document.frames.bytes, before.frames.bytes);
        EXPECT_EQ(state().document.palette, before.palette);
        EXPECT_EQ(state().document.header.frameCount, before.header.frameCount);
        EXPECT_TRUE(state().document.extraPresent);
        EXPECT_EQ(state().document.extraValue, 9);
        EXPECT_EQ(state().history.UndoSteps(), steps);
        EXPECT_EQ(state().sequences.actionCount, 1);
        EXPECT_EQ(actions().Ui().list->rowCount(), 1);
        EXPECT_EQ(state().documentPath, path_);
        EXPECT_EQ(mainWindow().windowTitle(), mainTitle);
        EXPECT_EQ(view().windowTitle(), "walk.zra");
    }
}

TEST_F(Document, ADamagedFileIsChangedAndSavedOnlyUnderAName) {
    Bytes cut = ReadWholeFile(path_);
    // Five bytes short of its image data, the file still opens, with a warning, and is marked
    // changed at once.
    cut.resize(cut.size() - 5);
    WriteWholeFile(Path("cut.zra"), cut);
    Open(Path("cut.zra"));
    EXPECT_EQ(dialogs_.warnings, std::vector<std::string>{Path("cut.zra") + ": short of image data"});
    EXPECT_EQ(state().documentPath, Path("cut.zra"));
    EXPECT_EQ(mainWindow().windowTitle(), "cut.zra* \u2014 " + kTitle);

    // Save does not overwrite a damaged file: it asks for a name, and a cancel leaves the file on
    // disk untouched.
    dialogs_.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(mainWindow().SaveSprite());
    EXPECT_EQ(dialogs_.fileRequests.back().title, "Save ZRA (buf)");
    EXPECT_EQ(ReadWholeFile(Path("cut.zra")), cut);

    dialogs_.fileAnswers.push_back(Path("mended.zra"));
    EXPECT_TRUE(mainWindow().SaveSprite());
    const std::size_t asked = dialogs_.fileRequests.size();
    // Once saved under a new name, that file becomes the document's. A second Save writes to it
    // without a dialog, and the damaged file stays as it was.
    EXPECT_TRUE(mainWindow().SaveSprite());  // now the document's own file
    EXPECT_EQ(dialogs_.fileRequests.size(), asked);
    EXPECT_EQ(ReadWholeFile(Path("cut.zra")), cut);
    EXPECT_EQ(mainWindow().windowTitle(), "mended.zra \u2014 " + kTitle);
}

TEST_F(Document, ANameWithoutExtensionTakesTheSelectedFilters) {
    actions().AddAction();
    actions().Ui().list->selectRow(0);
    struct Case {
        std::function<void()> command;
        std::string typed;
        std::int32_t filter;  // 0: the one proposed
        std::string written;
    };
    // Filter 0 keeps the proposed kind, and filter 2 takes the second of Save As's two kinds,
    // .buf. As these cases show, a number past the entries (5) gives the first kind's extension. A
    // name that already has an extension keeps it.
    const std::vector<Case> cases{
        {[&] { mainWindow().SaveSpriteAs(); }, "copy", 0, "copy.zra"},
        {[&] { mainWindow().SaveSpriteAs(); }, "buffer", 2, "buffer.buf"},
        {[&] { mainWindow().SaveSpriteAs(); }, "any", 5, "any.zra"},
        {[&] { mainWindow().SaveSpriteAs(); }, "kept.dat", 0, "kept.dat"},
        {[&] { actions().SavePoints(kWeaponFile); }, "walk", 0, "walk.txt"},
        {[&] { mainWindow().SaveRectangles(); }, "rects", 5, "rects.txt"},
        {[&] { mainWindow().ExtractFrame(); }, "one", 0, "one.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        dialogs_.fileAnswers.push_back(Path(c.typed));
        // Queued only when a case picks a filter; otherwise the dialog's proposal stands.
        if (c.filter != 0) dialogs_.filterAnswers.push_back(c.filter);
        c.command();
        EXPECT_TRUE(FileExists(Path(c.written)));
        // Only the name with the added extension is written, never the bare typed name.
        EXPECT_FALSE(FileExists(Path(c.typed)) && c.typed != c.written);
    }
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(Document, EachFileDialogOffersTheKindsOfFileItsCommandUses) {
    // The patterns of each entry of a dialog's filter, in order.
    const auto offered = [](const std::string& filter) {
        std::vector<std::string> patterns;
        std::size_t start = 0;
        for (bool description = true;; description = !description) {
            const std::size_t bar = filter.find('|', start);
            // After the last bar, bar is npos, so npos - start takes the rest of the string and
            // the final pattern is kept.
            if (!description) patterns.push_back(filter.substr(start, bar - start));
            if (bar == std::string::npos) return patterns;
            start = bar + 1;
        }
    };
    struct Case {
        const char* title;
        std::function<void()> command;
        std::vector<std::string> patterns;
    };
    // Open and import dialogs also offer everything; save and extract dialogs offer only the kinds
    // they write.
    const std::vector<std::string> sprites{"*.zra; *.buf", "*.*"};
    const std::vector<std::string> frames{"*.bmp", "*.png", "*.*"};
    const std::vector<std::string> texts{"*.txt", "*.*"};
    const std::vector<Case> cases{
        {"Open ZRA (buf)", [&] { mainWindow().OpenSprite(); }, sprites},
        {"Extract One as BMP", [&] { mainWindow().ExtractFrame(); }, {"*.bmp", "*.png"}},
        // The dialogs are shared: the frame command before leaves nothing behind.
        {"Save ZRA (buf)", [&] { mainWindow().SaveSpriteAs(); }, {"*.zra", "*.buf"}},
        {"Import BMP", [&] { mainWindow().ImportFrame(); }, frames},
        {"Import All Frames", [&] { mainWindow().ImportAllFrames(); }, frames},
        {"Extract All as BMPs", [&] { mainWindow().ExtractAllFrames(); }, {"*.bmp", "*.png"}},
        {"Export Animation as GIF", [&] { mainWindow().ExportAnimation(); }, {"*.gif"}},
        {"Load Rectangles", [&] { mainWindow().LoadRectangles(); }, texts},
        {"Save Rectangles", [&] { mainWindow().SaveRectangles(); }, {"*.txt"}},
        {"Load Weapon", [&] { actions().LoadPoints(kWeaponFile); }, texts},
        {"Save Weapon", [&] { actions().SavePoints(kWeaponFile); }, {"*.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each dialog is cancelled, so only its request is recorded.
        dialogs_.fileAnswers.push_back(std::nullopt);
        c.command();
        ASSERT_EQ(dialogs_.fileRequests.back().title, c.title);
        EXPECT_EQ(offered(dialogs_.fileRequests.back().filter), c.patterns);
    }
}

TEST_F(Document, DialogsStartInTheLastFolderOfTheirKindElseTheDocuments) {
    fs::create_directory(dir_ / "frames");
    dialogs_.fileAnswers.push_back(Path("frames/a_f1.bmp"));
    mainWindow().ExtractFrame();
    // The first frame dialog starts in the document's folder.
    EXPECT_EQ(dialogs_.fileRequests.back().directory, dir_.string());
    dialogs_.fileAnswers.push_back(std::nullopt);
    mainWindow().ExtractAllFrames();
    // The next frame dialog starts in the folder where the last one was answered.
    EXPECT_EQ(dialogs_.fileRequests.back().directory, (dir_ / "frames").string());
    dialogs_.fileAnswers.push_back(std::nullopt);
    mainWindow().SaveRectangles();
    // The rectangles dialog is another kind, so it starts in the document's folder again.
    EXPECT_EQ(dialogs_.fileRequests.back().directory, dir_.string());
    EXPECT_EQ(dialogs_.fileRequests.back().fileName, "");  // never a name another command left
}

TEST_F(Document, UndoAndRedoShowTheFrameTheyChange) {
    Stroke(1, 1, 6, 1);  // frame 0
    ChooseFrame(2);
    Stroke(2, 5, 2, 9);
    // (2, 7) lies inside the vertical stroke from (2, 5) to (2, 9).
    const std::uint8_t painted = Pixel(2, 2, 7);
    ChooseFrame(1);
    struct Step {
        bool undo;
        int frameShown;
    };
    // Frame 1 is shown when the steps begin. Each undo or redo switches the selector, the session
    // and the view to the frame it changes: undo goes to 2 then 0, redo to 0 then 2.
    for (const Step& s : {Step{true, 2}, Step{true, 0}, Step{false, 0}, Step{false, 2}}) {
        SCOPED_TRACE(::testing::Message() << (s.undo ? "undo" : "redo") << " to frame " << s.frameShown);
        view().StepHistory(s.undo);
        EXPECT_EQ(mainWindow().ChosenFrame(), s.frameShown);
        EXPECT_EQ(state().session.CurrentFrame(), s.frameShown);
        EXPECT_TRUE(ViewShows(s.frameShown));
    }
    // After undoing both strokes and redoing both, the pixel is painted again.
    EXPECT_EQ(Pixel(2, 2, 7), painted);
    // A new edit after an undo leaves nothing to redo.
    view().StepHistory(true);
    Stroke(0, 0, 0, 0);
    // The new stroke discards the step that was undone.
    EXPECT_EQ(state().history.RedoSteps(), 0u);
}

TEST_F(Document, ABadSizeKeepsTheNewDialogOpenUntilItIsRight) {
    const NewFileDialog::Controls& ui = newFile().Ui();
    bool openAfterBadSize = false;
    // Runs inside NewSprite's modal loop: the bad width is refused with the dialog kept open, then
    // a good width creates the document.
    QTimer::singleShot(0, [&] {
        ui.widthEdit->setText("wide");
        openAfterBadSize = !newFile().CreateDocument() && newFile().isVisible();
        ui.widthEdit->setText("32");
        newFile().CreateDocument();
    });
    // The stroke below changes the document, so Discard answers the question that comes before the
    // dialog opens.
    dialogs_.answers.push_back(Answer::Discard);
    Stroke(1, 1, 2, 2);
    mainWindow().NewSprite();
    EXPECT_TRUE(openAfterBadSize);
    // The refused value gives exactly one error, naming the box and the text typed.
    EXPECT_EQ(dialogs_.errors, std::vector<std::string>{"Width: 'wide' is not a valid integer value"});
    EXPECT_FALSE(newFile().isVisible());
    EXPECT_EQ(state().document.header.width, 32);
}

TEST_F(Document, NothingCanBeUndoneIntoANewDocument) {
    SpriteDocument other = testing::MakeSampleSprite(16, 12, 3);
    // Every pixel is 7, so the opened frames differ from the sample.
    std::fill(other.frames.bytes.begin(), other.frames.bytes.end(), 7);
    SaveSpriteFile(other, Path("other.zra"));
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "new");
        Open(path_);
        Stroke(3, 3, 5, 5);
        if (open) {
            Open(Path("other.zra"));
        } else {
            newFile().CreateDocument();
        }
        // Opening or making a document leaves no undo steps, and an undo then changes nothing.
        EXPECT_EQ(state().history.UndoSteps(), 0u);
        const std::vector<std::uint8_t> fresh = state().document.frames.bytes;
        view().StepHistory(true);
        EXPECT_EQ(state().document.frames.bytes, fresh);
    }
}

TEST_F(Document, GammaCorrectionIsOneStep) {
    const Palette before = state().document.palette;
    // Correcting with 2.0 changes the palette as a single PaletteCommand.
    mainUi().gammaEdit->setText("2.0");
    mainWindow().ApplyGammaCorrection();
    ASSERT_EQ(state().history.UndoSteps(), 1u);
    EXPECT_NE(state().document.palette, before);
    const Palette corrected = state().document.palette;
    view().StepHistory(true);
    EXPECT_EQ(state().document.palette, before);
    // Redo returns the command it redid, with its list of entry changes.
    const auto* step = dynamic_cast<const PaletteCommand*>(state().history.Redo(state().session.model));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(state().document.palette, corrected);
    // Entries 0 and 255 are the file's own: no gamma touches them.
    for (const ColourChange& c : step->Changes()) EXPECT_TRUE(c.index != 0 && c.index != 255) << int(c.index);
}

TEST_F(Document, ADoubleClickPaintsBothPresses) {
    mainUi().penTool->click();
    state().session.SetPen(250);
    PaintBox& box = *viewUi().zoomedView;
    // A release reports no buttons held.
    const auto send = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), QPointF(box.mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
    };
    send(QEvent::MouseButtonPress, {1, 1});
    send(QEvent::MouseButtonRelease, {1, 1});
    // The second press arrives as a double-click event, at a different point from the first.
    send(QEvent::MouseButtonDblClick, {3, 1});
    send(QEvent::MouseButtonRelease, {3, 1});
    EXPECT_EQ(Pixel(0, 1, 1), 250);
    EXPECT_EQ(Pixel(0, 3, 1), 250);
    EXPECT_EQ(Pixel(0, 2, 1) == 250, state().document.frames.bytes[16 + 2] == 250);  // two dots, no line
}

TEST_F(Document, PlaybackAndTheCurrentFrameAgree) {
    ChooseFrame(1);
    // Starts playback from frame 1; PlayNextFrame then steps once, to frame 2.
    mainWindow().TogglePlayback();
    view().PlayNextFrame();  // frame 2
    // While it runs, frames neither come in nor go out.
    mainWindow().UpdateFileMenu();
    for (QAction* a : {mainUi().importFrameAction, mainUi().extractFrameAction, mainUi().importAllAction,
                       mainUi().extractAllAction}) {
        EXPECT_FALSE(a->isEnabled());
    }
    const std::size_t asked = dialogs_.fileRequests.size();
    // ImportFrame does nothing while playback runs: no dialog is requested.
    mainWindow().ImportFrame();
    EXPECT_EQ(dialogs_.fileRequests.size(), asked);

    view().close();  // hiding the view stops playback on the frame shown
    EXPECT_FALSE(view().PlaybackOn());
    EXPECT_EQ(mainWindow().ChosenFrame(), 2);
    // Selector and session both stay on frame 2, where playback stopped.
    EXPECT_EQ(state().session.CurrentFrame(), 2);
    mainWindow().UpdateFileMenu();
    EXPECT_TRUE(mainUi().importFrameAction->isEnabled());
    Stroke(4, 4, 4, 4);
    // A stroke made afterwards lands in frame 2, as the place of its undo step shows.
    EXPECT_EQ(state().history.Undo(state().session.model)->Place().frame, 2);
}

TEST_F(Document, ThePreviewIsLeftByEscTheSelectorOrTheBackButton) {
    // ShowOneSequence sets up a sequence. Clicking its thumbnail and a strip frame shows the
    // preview, whose picture is not the 16-pixel frame width.
    ShowOneSequence();
    const std::vector<std::function<void()>> ways{
        [&] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&view(), &escape);
        },
        [&] { ChooseFrame(2); },
        [&] { attachmentEditor().Ui().backButton->click(); },
    };
    for (std::size_t way = 0; way < ways.size(); ++way) {
        SCOPED_TRACE(way);
        thumbnails().Click(0);
        attachmentEditor().SelectStripFrame(0);
        ASSERT_TRUE(state().session.Preview().shown);
        ASSERT_NE(state().viewBitmap.width(), 16);
        // Leaves the preview one way per pass: Esc in the view, choosing a frame, or the
        // attachment editor's back button.
        ways[way]();
        EXPECT_FALSE(state().session.Preview().shown);
        // Leaving restores the frame picture and the view width to 16.
        EXPECT_EQ(state().viewBitmap.width(), 16);
        EXPECT_EQ(state().view.viewWidth, 16);
        // The pixel tools work again, on the frame shown.
        const std::size_t steps = state().history.UndoSteps();
        Stroke(0, 0, 0, 0);
        EXPECT_EQ(state().history.UndoSteps(), steps + 1);
        mainWindow().UpdateFileMenu();
        EXPECT_TRUE(mainUi().extractFrameAction->isEnabled());
    }
}

TEST_F(Document, SequenceDataDoesNotLeakIntoANewSequence) {
    // Slot 0 held a sequence with weapon points before the set was cleared.
    state().sequences.sequences[0] = {kWeaponFlag | kShieldFlag, 1, 1, 0, 0, 8, 8};
    state().attachments.weapons[0][3] = {1, 2, 3, 4, 1};
    state().attachments.shields[0][5] = {1, 2, 3, 4, 5, 6, 7, 8, 1};
    state().sequences.sequenceCount = 0;
    // Storing the typed rectangle makes a new sequence in slot 0, which must start with no flags
    // and no points from the old data.
    panel().ToggleSection(kRectangleSection);
    for (QLineEdit* field : rectangles().Ui().fields) field->setText("3");
    rectangles().Store();
    ASSERT_EQ(state().sequences.sequenceCount, 1);
    EXPECT_EQ(state().sequences.sequences[0].flags, 0u);
    EXPECT_EQ(state().attachments.weapons[0][3], WeaponPoints{});
    EXPECT_EQ(state().attachments.shields[0][5], ShieldPoints{});

    // Clear Anime Rect clears the actions too: a save after it writes no rectangle.
    actions().AddAction();
    // Gives the action a row, so a save would write something if the actions survived the clear.
    state().sequences.actionTable[0] = {1, 0, 0, 0};
    mainWindow().ClearRectangles();
    EXPECT_EQ(state().sequences.actionCount, 0);
    EXPECT_EQ(actions().Ui().list->rowCount(), 0);
    dialogs_.fileAnswers.push_back(Path("after.txt"));
    mainWindow().SaveRectangles();
    // After the clear, the saved file is empty.
    EXPECT_TRUE(ReadWholeFile(Path("after.txt")).empty());
}

TEST_F(Document, ARectangleFileWithEmptyAnglesComesBackTheSame) {
    SequenceSet& set = state().sequences;
    set.sequences[0] = {0, 4, 8, 2, 2, 10, 10};
    set.sequenceCount = 1;
    actions().AddAction();
    set.actionTable[0] = {0, 1, 0, 0};
    dialogs_.fileAnswers.push_back(Path("angles.txt"));
    mainWindow().SaveRectangles();
    dialogs_.fileAnswers.push_back(Path("angles.txt"));
    mainWindow().LoadRectangles();
    // Saving and loading the same file gives back the count, the action row and the sequence
    // unchanged.
    EXPECT_EQ(set.sequenceCount, 1);
    EXPECT_EQ(set.actionTable[0], (std::array<std::int32_t, 4>{0, 1, 0, 0}));
    EXPECT_EQ(set.sequences[0], (SequenceRect{0, 4, 8, 2, 2, 10, 10}));
}

// The real boxes and dialogs, answered as they come: each step gets the modal window shown and
// closes it.
class ModalSteps {
public:
    // The timer starts at construction and fires every 10 ms. It also fires inside the nested
    // event loops of modal dialogs, and that is where the steps run.
    explicit ModalSteps(std::vector<std::function<void(QWidget&)>> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Next(); });
        timer_.start(10);
    }
    // How many steps have run so far.
    std::size_t Done() const { return next_; }

private:
    void Next() {
        QWidget* modal = QApplication::activeModalWidget();
        // Does nothing when no modal is up, when all steps are used, or when this modal was
        // already handled. A modal still open on the next tick is thus not handed to a second
        // step.
        if (!modal || next_ >= steps_.size() || modal->property("answered").toBool()) return;
        // Marked before the step runs, so a later tick that finds the same widget leaves it alone.
        modal->setProperty("answered", true);
        steps_[next_++](*modal);
    }
    std::vector<std::function<void(QWidget&)>> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};

// Real Qt dialogs and settings kept in memory; nothing is scripted.
class RealDialogs : public testing::TempDirTest {
protected:
    QtDialogs dialogs_;
    MemorySettings settings_;
};

TEST_F(RealDialogs, BelongToTheMainWindowWhenNoWindowIsActive) {
    Editor editor(dialogs_, settings_);
    MainWindow& main = *editor.mainWindow;
    std::vector<QWidget*> parents;
    // Records the modal's parent and closes it.
    const auto note = [&](QWidget& modal) {
        parents.push_back(modal.parentWidget());
        modal.close();
    };

    // The program's --open on a missing file: the error comes before the window is active.
    main.show();
    {
        ModalSteps steps({note});
        // The missing file brings up an error box while the main window, just shown, is not yet
        // active.
        main.OpenPath(Path("missing.zra"));
        // Exactly one modal came.
        EXPECT_EQ(steps.Done(), 1u);
    }

    // The open dialog right after the question about changes.
    ProcessWaitingMessages();
    // Marking the document changed makes the open ask about changes first.
    editor.MarkChanged();
    {
        ModalSteps steps({[&](QWidget& box) {
                              parents.push_back(box.parentWidget());
                              // Discard lets the open go on to its file dialog, which the second
                              // step records and closes.
                              static_cast<QMessageBox&>(box).button(QMessageBox::Discard)->click();
                          },
                          note});
        main.OpenSprite();
        EXPECT_EQ(steps.Done(), 2u);
    }
    // All three modals (the error, the question and the open dialog) have the main window as
    // parent.
    EXPECT_EQ(parents, (std::vector<QWidget*>{&main, &main, &main}));
}

}  // namespace
}  // namespace zra
