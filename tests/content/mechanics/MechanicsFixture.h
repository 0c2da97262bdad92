// A headless board with the box mechanics: a compact level from rows, then marks on chosen cells (hidden, ice,
// toggle, three-colour) and pillars on cells of their own, built through the level builder as a level file is.
#pragma once

#include "../gameplay/BoardFixture.h"
#include "content/gameplay/BoardLevel.h"
#include "levels/data/CellData.h"
#include "levels/data/LevelDataSO.h"

namespace gameplay_tests {

namespace Data = Tessaloop::LevelEditor::Data;

class MechanicsFixture : public BoardFixture {
protected:
    // Rows bottom first as MakeLevel; `edit` changes the level's cells before it is built.
    void BuildWith(const std::vector<std::string>& rows, const std::function<void(Data::LevelDataSO&)>& edit,
                   int lanes = 3, int colors = 4) {
        BoardLevel level = MakeLevel(rows, lanes, 7, colors);
        auto data = std::make_shared<Data::LevelDataSO>(*content::gameplay::ToLevelData(level));
        data->_gridColumns = 7;
        if (edit) edit(*data);
        level.Data = data;
        Build(level);
    }
    static Data::CellData* CellAt(Data::LevelDataSO& level, int column, int row) {
        for (Data::CellData& c : level.Cells())
            if (c.Position == platform::Vector2Int{column, 6 - row}) return &c;
        return nullptr;
    }
    static void Mark(Data::LevelDataSO& level, int column, int row, Data::CellModifiers modifier) {
        if (Data::CellData* c = CellAt(level, column, row)) c->Modifiers = c->Modifiers | modifier;
    }
    static void Toggle(Data::LevelDataSO& level, int column, int row, bool startsLocked) {
        auto toggle = std::make_shared<Data::ToggleBoxConditionData>();
        toggle->StartsLocked = startsLocked;
        if (Data::CellData* c = CellAt(level, column, row)) c->Conditions.push_back(toggle);
    }
    static void Pillar(Data::LevelDataSO& level, int column, int row, Data::Direction direction, int size) {
        Data::CellData c;
        c.Position = {column, 6 - row};
        c.Category = Data::CellCategory::RemovablePillar;
        c.Direction = direction;
        auto pillar = std::make_shared<Data::RemovablePillarData>();
        pillar->Size = size;
        c.Conditions.push_back(pillar);
        level.Cells().push_back(std::move(c));
    }
    // Taps the cell and lets the launch run to its end.
    void Play(int column, int row, double settle = 1.0) {
        TapCell(column, row);
        Seconds(settle);
    }
};

} // namespace gameplay_tests
