/*
 * Runs file, colour and message dialogs through Qt, and provides a scripted set that records each
 * request and hands back queued answers in order. File filters arrive as alternating description
 * and pattern fields split by '|'. QtFilter turns them into Qt's ';;'-separated entries, which
 * RunFileDialog splits again to select the requested one. Colours are passed as red in the low
 * byte, then green, then blue.
 */
#include "platform/qt/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "platform/messages.h"

namespace zra {

namespace {

QString ToQt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QStringList FilterEntries(std::string_view filter) { return ToQt(QtFilter(filter)).split(";;"); }

std::optional<std::string> RunFileDialog(QWidget* parent, const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent, ToQt(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Only save dialogs ask before overwriting an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !save);
    const QStringList filters = FilterEntries(request.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; 0 or an index past the list leaves Qt's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    dialog.setDefaultSuffix(ToQt(request.defaultExtension));
    if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));
    // Cancelling, or accepting with no file, gives nothing; otherwise the result is the first
    // chosen path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

}  // namespace

// Example: "Pictures|*.png;*.bmp|All|*" becomes "Pictures (*.png *.bmp);;All (*)". Semicolons
// become spaces, leading and repeated spaces are dropped, and an unpaired last field is left out.
std::string QtFilter(std::string_view filter) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.emplace_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (char c : parts[i + 1]) {
            if (c == ';') c = ' ';
            if (c == ' ' && (patterns.empty() || patterns.back() == ' ')) continue;
            patterns.push_back(c);
        }
        if (!out.empty()) out += ";;";
        out += parts[i] + " (" + patterns + ")";
    }
    return out;
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogRequest& request) {
    return RunFileDialog(parent_, request, false);
}

std::optional<std::string> QtDialogs::SaveFile(const FileDialogRequest& request) {
    return RunFileDialog(parent_, request, true);
}

std::optional<std::uint32_t> QtDialogs::PickColour(std::uint32_t initial) {
    // initial holds red in bits 0-7, green in 8-15 and blue in 16-23; higher bits are ignored.
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, parent_);
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return std::uint32_t(chosen.red()) | (std::uint32_t(chosen.green()) << 8) | (std::uint32_t(chosen.blue()) << 16);
}

void QtDialogs::Message(std::string_view text) {
    QMessageBox::information(parent_, QString(), ToQt(PlainLineBreaks(text)));
}

void QtDialogs::Error(std::string_view text) { QMessageBox::critical(parent_, QString(), ToQt(PlainLineBreaks(text))); }

// Each call is recorded even when no answer is queued; an empty queue answers as a cancel would.
std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Save requests share the open queues, so answers are used in call order across both.
std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest& request) { return OpenFile(request); }

std::optional<std::uint32_t> ScriptedDialogs::PickColour(std::uint32_t initial) {
    colourRequests.push_back(initial);
    if (colourAnswers.empty()) return std::nullopt;
    auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

}  // namespace zra
