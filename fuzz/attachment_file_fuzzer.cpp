// Reads arbitrary bytes as a weapon and a shield file of one action, after a first byte that
// chooses which angles hold a sequence, a factor and the sheet width. Whatever loads, whole or up
// to a bad line, must save and load back onto the same sequences: exactly on a narrow sheet, and
// to the same text once more on a half-scale one. Every loaded frame is then composed, where only
// "Integer overflow" may stop it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "image/bitmap24.h"
#include "platform/error.h"
#include "sequence/attachments.h"
#include "sequence/composite.h"
#include "sequence/rect_file.h"
#include "sequence/sequence_set.h"

namespace {

using zra::AttachmentKind;
using zra::AttachmentTables;
using zra::SequenceSet;

void Check(bool ok) {
    if (!ok) std::abort();
}

SequenceSet OneAction(std::uint8_t angles) {
    SequenceSet set;
    set.sequenceCount = zra::kMaxSequences;
    set.actionCount = 1;
    set.actionNames = {"walk"};
    for (std::int32_t k = 0; k < zra::kAngles; ++k) {
        if (angles & (1u << k)) set.actionTable[0][k] = 59 - 7 * k;  // slots out of order: 58, 51, 44, 37
    }
    return set;
}

void Load(SequenceSet& set, AttachmentTables& tables, std::string_view text, AttachmentKind kind,
          std::int32_t width) {
    try {
        zra::LoadAttachmentText(set, tables, text, 0, kind, width);
    } catch (const zra::PlatformError&) {
        // What was read before the bad number stays, and must save like anything else.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::int32_t width = (choice & 0x10) != 0 ? 600 : 100;
    constexpr std::array<double, 4> kFactors{0.0, 0.5, 2.0, 1e300};
    const double factor = kFactors[(choice >> 5) & 3];

    SequenceSet first = OneAction(choice & 0x0F);
    AttachmentTables loaded;
    Load(first, loaded, text, AttachmentKind::Weapon, width);
    Load(first, loaded, text, AttachmentKind::Shield, width);

    for (const AttachmentKind kind : {AttachmentKind::Weapon, AttachmentKind::Shield}) {
        const std::string saved = zra::FormatAttachmentText(first, loaded, 0, kind, width);
        SequenceSet second = OneAction(choice & 0x0F);
        AttachmentTables reloaded;
        zra::LoadAttachmentText(second, reloaded, saved, 0, kind, width);  // an error here is a finding
        Check(zra::FormatAttachmentText(second, reloaded, 0, kind, width) == saved);
        if (!zra::IsHalfScale(width)) {
            for (const std::int32_t seq : zra::AttachmentSequences(first, 0)) {
                Check(kind == AttachmentKind::Weapon ? reloaded.weapons[seq] == loaded.weapons[seq]
                                                     : reloaded.shields[seq] == loaded.shields[seq]);
            }
        }
    }

    const zra::Bitmap24 picture(8, 8);
    zra::Bitmap24 target;
    for (const std::int32_t seq : zra::AttachmentSequences(first, 0)) {
        for (std::int32_t frame = 0; frame < zra::kAttachmentFrames; ++frame) {
            try {
                zra::ComposeFrame(target, picture, zra::AttachmentsOf(first, loaded, seq, frame), factor);
                Check(target.width() == 108 && target.height() == 108);
            } catch (const zra::PlatformError& e) {
                Check(std::string_view(e.what()) == "Integer overflow");
            }
        }
    }
    return 0;
}
