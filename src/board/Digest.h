#pragma once
// SHA-256 in hex: the digest of a player's token (the board keeps no token) and of a recording
// (the same run submitted twice is one run).
#include <string>
#include <string_view>

namespace upshot {

std::string Sha256Hex(std::string_view bytes);

}  // namespace upshot
