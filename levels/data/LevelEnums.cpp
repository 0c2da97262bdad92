/*
 * Turns four of the level enumerations into text by using the enum's number as an index into a
 * table of names. Each table has to list its names in the numeric order of the enumerators
 * declared in the header. A number outside the table gives an empty string and not a null pointer,
 * so the result can be used as a C string without a null test.
 */
#include "levels/data/LevelEnums.h"

namespace Tessaloop::LevelEditor::Data {

const char* ToString(CellCategory value) {
    static const char* const names[] = {"Empty",
                                        "Box",
                                        "Wall",
                                        "Tunnel",
                                        "CenterTunnel",
                                        "GiftBox",
                                        "Gate",
                                        "Elevator",
                                        "Pin",
                                        "Panel",
                                        "Crate",
                                        "LockedChainHorizontal",
                                        "LockedChainVertical",
                                        "LockedChainShortHorizontal",
                                        "LockedChainShortVertical",
                                        "RemovablePillar"};
    auto i = static_cast<int>(value);
    // The bound is written out by hand: 15 gives "RemovablePillar", while 16 and -1 give "". A new
    // enumerator needs both a name in the table and a higher bound, or it reads as "".
    return i >= 0 && i < 16 ? names[i] : "";
}

const char* ToString(TutorialType value) {
    static const char* const names[] = {"None", "FirstTime", "BoosterMagnet", "BoosterShuffle", "BoosterCannon"};
    auto i = static_cast<int>(value);
    return i >= 0 && i < 5 ? names[i] : "";
}

const char* ToString(BoxColorSlotKind value) {
    static const char* const names[] = {"None", "GridCell", "StoredBox", "ThreeColorBoxSlot"};
    auto i = static_cast<int>(value);
    return i >= 0 && i < 4 ? names[i] : "";
}

const char* ToString(Direction value) {
    static const char* const names[] = {"None", "Up", "Right", "Down", "Left"};
    auto i = static_cast<int>(value);
    return i >= 0 && i < 5 ? names[i] : "";
}

} // namespace Tessaloop::LevelEditor::Data
