// The cowboy game's list of bonus items: it owns what it holds and frees it with itself.
#pragma once

#include <vector>

class CMiniGame_BonusEmitter
{
public:
    //! An item the list owns; kinds derive from it.
    struct SBonus
    {
        virtual ~SBonus() = default;
    };

    CMiniGame_BonusEmitter() = default;
    CMiniGame_BonusEmitter(const CMiniGame_BonusEmitter&) = delete;
    CMiniGame_BonusEmitter& operator=(const CMiniGame_BonusEmitter&) = delete;
    //! Deletes every item.
    virtual ~CMiniGame_BonusEmitter();

    //! Empties the list (deleting what it held).
    void Initialize();
    //! Takes ownership of an item; null is ignored.
    void Add(SBonus* bonus);
    int GetCount() const { return static_cast<int>(m_Bonus.size()); }

private:
    void Clear();

    std::vector<SBonus*> m_Bonus;
    int m_nCounter = 0;
};
