#pragma once
// Numbers typed into boxes, converted when a command runs. An error says which box it is about
// before the platform's text: "a1 x: '' is not a valid integer value".

#include <cstdint>
#include <string_view>

class QLineEdit;

namespace zra {

std::int32_t IntegerIn(const QLineEdit& box, std::string_view place);
double RealIn(const QLineEdit& box, std::string_view place);

}  // namespace zra
