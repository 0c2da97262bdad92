// The names of the cell modifier flags in level files, shared by the reader and the writer.
#pragma once

#include "levels/data/CellData.h"

#include <array>
#include <utility>

namespace levels::io {

inline constexpr std::array<std::pair<const char*, Tessaloop::LevelEditor::Data::CellModifiers>, 9> CellModifierNames{{
    {"Hidden", Tessaloop::LevelEditor::Data::CellModifiers::Hidden},
    {"SuperHidden", Tessaloop::LevelEditor::Data::CellModifiers::SuperHidden},
    {"HasChainKey", Tessaloop::LevelEditor::Data::CellModifiers::HasChainKey},
    {"HasCustomerKey", Tessaloop::LevelEditor::Data::CellModifiers::HasCustomerKey},
    {"ReviveBox", Tessaloop::LevelEditor::Data::CellModifiers::ReviveBox},
    {"OpenAtStart", Tessaloop::LevelEditor::Data::CellModifiers::OpenAtStart},
    {"PrePlacedBalls", Tessaloop::LevelEditor::Data::CellModifiers::PrePlacedBalls},
    {"IceBox", Tessaloop::LevelEditor::Data::CellModifiers::IceBox},
    {"ThreeColorBox", Tessaloop::LevelEditor::Data::CellModifiers::ThreeColorBox},
}};

} // namespace levels::io
