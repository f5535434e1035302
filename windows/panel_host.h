#pragma once
// What the sequence panel and its sections ask of the editor: the edit session, the dialogs,
// errors shown, edits recorded, and the few things of other windows they start. They are given
// this and nothing more of the editor.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editing/commands.h"
#include "editing/edit_session.h"
#include "qt/dialogs.h"
#include "windows/file_kinds.h"

namespace zra {

class PanelHost {
public:
    virtual ~PanelHost() = default;
    virtual EditSession& Session() = 0;
    virtual Dialogs& UserDialogs() = 0;
    // Runs work; an error that ends it is shown in the error box, and the editor goes on.
    // Returns false after an error.
    virtual bool Guarded(const std::function<void()>& work) = 0;
    // One step of the history (see Editor).
    virtual void Record(std::unique_ptr<Command> command) = 0;
    virtual void RecordSequences(const SequenceSet& before, const AttachmentTables* pointsBefore = nullptr) = 0;
    virtual void SaveRectangles() = 0;
    virtual void OpenAllAngles() = 0;
    virtual std::optional<std::string> AskOpen(FileKind kind, const char* filter, std::int32_t filterIndex,
                                               const char* title, const std::string& fileName = {}) = 0;
    virtual std::optional<std::string> AskSave(FileKind kind, const char* filter, std::int32_t filterIndex,
                                               const char* title, const std::string& fileName,
                                               const char* ownExtension) = 0;
};

}  // namespace zra
