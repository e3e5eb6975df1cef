// The designers' game tables "2.gameres": goods, skills and their chains, roles with their
// growth coefficients, and the dealers' goods pools.
#pragma once

#include <cstdint>
#include <vector>

namespace TARN {

class FileBin;
class LoadCursor;

class GameData {
public:
    static const int ROLE_GROW_COLUMNS = 12;
    static const int SKILL_CHAIN_MAX = 6;

    // Reads "GameRes/2.gameres".
    GameData();
    // Reads the tables from an open reader (tests and tools).
    explicit GameData(FileBin* file);
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    void Load_GameData();
    // False (one log line, every table empty) when the file is missing or breaks its layout.
    bool Load_GameData(FileBin* file);

    // Growth coefficients a, b, c, d of a role's property column; null when out of range.
    const int16_t* getRoleGrow(int role, int column) const;
    int getGoodsCount() const;
    // Value 0 of a goods record, the action a lying goods shows; 0 for an unknown kind.
    int getGoodsAction(int kind) const;

    // Tables; every array is a DArray (null = empty), texts are GB2312.
    char*** m_goodsText = nullptr;
    int16_t** m_goodsData = nullptr;
    int16_t** m_goodsList = nullptr;
    int16_t** m_goodsPairs = nullptr;
    char*** m_skillText = nullptr;
    int16_t** m_skillData = nullptr;
    int16_t** m_skillFiveProperty = nullptr;
    int16_t** m_skillAffectedState = nullptr;
    int16_t** m_skillAffectedProperty = nullptr;
    int16_t** m_skillChains = nullptr;
    char*** m_roleText = nullptr;
    int16_t** m_roleData = nullptr;
    int16_t*** m_roleGrow = nullptr;
    int16_t** m_roleExtra = nullptr;
    int16_t** m_rolePairs = nullptr;
    int16_t** m_roleList = nullptr;
    int16_t shopCount = 0;
    char*** m_dealerText = nullptr;
    int16_t** m_dealerData = nullptr;
    int16_t** m_dealerList1 = nullptr;
    int16_t** m_dealerList2 = nullptr;
    int16_t** m_dealerGoods = nullptr;

private:
    void _data_LoadDataParam(LoadCursor& in);
    void _data_LoadSkills(LoadCursor& in);
    void _data_LoadEquips(LoadCursor& in);
    void _data_LoadGoods(LoadCursor& in);
    void _data_LoadClasses(LoadCursor& in);
    void _data_LoadRoles(LoadCursor& in);
    void _data_LoadDealers(LoadCursor& in);
    void _data_LoadMobs(LoadCursor& in);
    int16_t* _data_ReadFiveProperty(LoadCursor& in);
    int16_t* _data_ReadAffectedProperty(LoadCursor& in);
    int16_t* _data_ReadAffectedState(LoadCursor& in);
    int16_t* _data_ReadData_16(LoadCursor& in, int n);
    void _data_PassData_16(LoadCursor& in, int n);
    void buildSkillChains();
    void release();

    // Chain members after the first share the first member's texts 0 and 1.
    std::vector<bool> m_skillSharesText;
};

}  // namespace TARN
