// The game's one icon set: code points of the icon font (the text renderer draws a text holding a private-use
// character in the icon face, so an icon is a text and crisp at every size). The infinite sign is the body face's.
#pragma once

namespace Kettlevane::Essentials::icons {

inline constexpr const char* Magnet = "\uf076";
inline constexpr const char* Shuffle = "\uf074";
inline constexpr const char* Cannon = "\uf05b";
inline constexpr const char* Settings = "\uf013";
inline constexpr const char* Coin = "\uf155";
inline constexpr const char* Heart = "\uf004";
inline constexpr const char* Infinite = "\u221e";
inline constexpr const char* Lock = "\uf023";
inline constexpr const char* Play = "\uf04b";
inline constexpr const char* Video = "\uf03d";
inline constexpr const char* Close = "\uf00d";
inline constexpr const char* Gift = "\uf06b";
inline constexpr const char* Trophy = "\uf091";
inline constexpr const char* Clock = "\uf017";
inline constexpr const char* Shop = "\uf07a";
inline constexpr const char* Plus = "\uf067";
inline constexpr const char* Check = "\uf00c";
inline constexpr const char* Star = "\uf005";
inline constexpr const char* Ban = "\uf05e";
inline constexpr const char* Bolt = "\uf0e7";
inline constexpr const char* Wheel = "\uf1cd";
inline constexpr const char* Flag = "\uf024";

// Every glyph above, for checks that each one draws.
inline constexpr const char* All[] = {Magnet, Shuffle, Cannon, Settings, Coin,   Heart, Infinite, Lock,
                                      Play,   Video,   Close,  Gift,     Trophy, Clock, Shop,     Plus,
                                      Check,  Star,    Ban,    Bolt,     Wheel,  Flag};

} // namespace Kettlevane::Essentials::icons
