#pragma once
// The two drawing appearances. Every adaptive colour is a function of this one value.

namespace plovermarch {

enum class Appearance { light, dark };

}  // namespace plovermarch
