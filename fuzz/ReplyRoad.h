#pragma once
// The road every server reply takes before a screen shows it, as one function for the fuzzers and for
// the regression test that replays their corpora: bytes, parsed as a 200 JSON reply, checked by the
// server-code manager, and handed to one area's reply mappings (its value models, and the readers its
// screens run over a reply: lists that drop bad rows, drafts filled into forms, stored records).
#include <array>
#include <optional>
#include <string_view>

namespace fuzz {

// The client's parts whose replies are fed separately: each has its own fuzzer and corpus folder.
enum class Area { login, shared, information, interaction, management, organization, personal, activity, study };

inline constexpr std::array kAreas{Area::login,      Area::shared,       Area::information,
                                   Area::interaction, Area::management,  Area::organization,
                                   Area::personal,    Area::activity,    Area::study};

// The area's name as its fuzzer and corpus folder carry it ("login", "interaction", ...).
std::string_view areaName(Area area);
std::optional<Area> areaNamed(std::string_view name);

// Never throws and never crashes, whatever the bytes.
void feedReply(Area area, std::string_view bytes);

}  // namespace fuzz
