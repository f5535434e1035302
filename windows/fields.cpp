/*
 * Converts a box's text with StrToInt or StrToFloat. A PlatformError is thrown again with the
 * box's place name and ": " put before its message.
 */
#include "windows/fields.h"

#include <string>

#include <QLineEdit>

#include "platform/convert.h"
#include "platform/error.h"

namespace zra {

namespace {

template <typename Convert>
auto Converted(const QLineEdit& box, std::string_view place, Convert convert) {
    // Only PlatformError gets the place prefix; any other exception passes through unchanged.
    try {
        return convert(box.text().toStdString());
    } catch (const PlatformError& error) {
        throw PlatformError(std::string(place) + ": " + error.what());
    }
}

}  // namespace

std::int32_t IntegerIn(const QLineEdit& box, std::string_view place) {
    return Converted(box, place, [](const std::string& text) { return StrToInt(text); });
}

double RealIn(const QLineEdit& box, std::string_view place) {
    return Converted(box, place, [](const std::string& text) { return StrToFloat(text); });
}

}  // namespace zra
