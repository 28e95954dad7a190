// The voice limiter: banks that admit emitters up to a maximum, stealing or refusing by policy.
#pragma once

#include "sound/Mutex.h"

#include <vector>

namespace vaz
{

class EmitterObj;

struct PriorityBankElement
{
    EmitterObj* emitter = nullptr;
    int priority = 0;
};

//! Policies of a full bank.
enum PriorityBankPolicy
{
    BANK_STEAL_OLDEST = 0,
    BANK_STEAL_LOWEST = 1,
    BANK_REFUSE = 2
};

struct PriorityBank
{
    int minimumPriority = -2147483647;
    int maximumEmitters = 2147483647;
    int policy = BANK_REFUSE;
    std::vector<PriorityBankElement> elements;
};

class PriorityBankManager
{
public:
    //! One bank that admits everything.
    PriorityBankManager();

    bool AddEmitter(int bank, EmitterObj* emitter);
    bool RemoveEmitter(int bank, EmitterObj* emitter);
    //! Drops the elements whose emitter neither plays nor is asked to.
    void Update();

    //! Test hook: the bank's limits.
    PriorityBank* GetBank(int bank);

private:
    int m_bankCount = 1;
    std::vector<PriorityBank> m_banks;
    Mutex m_mutex;
};

} // namespace vaz
