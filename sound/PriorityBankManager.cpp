// The voice limiter's banks.
#include "sound/PriorityBankManager.h"

#include "sound/EmitterObj.h"

#include <algorithm>

namespace vaz
{
namespace
{

// Limits how many emitters each bank holds. AddEmitter admits while there is room; after that the
// bank's policy evicts the oldest, evicts the weakest of lower priority, or refuses. Newcomers go
// to the back, which is why the front element is the oldest. Update then clears out emitters that
// have finished.
void stopAtOnce(EmitterObj* emitter)
{
    emitter->m_inBank = false;
    // An emitter already asked to stop keeps its fader as it is.
    if (emitter->m_requestedState != REQUEST_STOP)
    {
        emitter->m_requestedState = REQUEST_STOP;
        emitter->m_playFader.Set(1.0f, 0.0f, 0.0f);
    }
}

} // namespace

PriorityBankManager::PriorityBankManager() : m_banks(1)
{
}

PriorityBank* PriorityBankManager::GetBank(int bank)
{
    return bank >= 0 && bank < m_bankCount ? &m_banks[static_cast<size_t>(bank)] : nullptr;
}

bool PriorityBankManager::AddEmitter(int bankIndex, EmitterObj* emitter)
{
    PriorityBank* bank = GetBank(bankIndex);
    if (!emitter || !bank || emitter->m_inBank || emitter->m_priority < bank->minimumPriority)
        return false;
    auto& elements = bank->elements;
    // Compared as signed numbers: a negative maximum would otherwise convert to a huge unsigned
    // limit.
    if (static_cast<long long>(elements.size()) < bank->maximumEmitters)
    {
        elements.push_back({emitter, emitter->m_priority});
        return true;
    }
    // A bank with a maximum of 0 is full and empty at once, so there may be no front element.
    if (bank->policy == BANK_STEAL_OLDEST && !elements.empty())
    {
        stopAtOnce(elements.front().emitter);
        elements.erase(elements.begin());
        elements.push_back({emitter, emitter->m_priority});
        return true;
    }
    if (bank->policy == BANK_STEAL_LOWEST)
    {
        auto lowest = elements.end();
        // Both comparisons are strict: only emitters below the newcomer qualify, and among equals
        // the earliest admitted goes. With priorities 3, 1, 1 and a newcomer of 2, the first 1 is
        // evicted.
        for (auto it = elements.begin(); it != elements.end(); ++it)
            if (it->emitter->m_priority < emitter->m_priority &&
                (lowest == elements.end() || it->emitter->m_priority < lowest->emitter->m_priority))
                lowest = it;
        if (lowest == elements.end())
            return false;
        // Stopped before the erase, which invalidates the iterator.
        stopAtOnce(lowest->emitter);
        elements.erase(lowest);
        elements.push_back({emitter, emitter->m_priority});
        return true;
    }
    return false;
}

bool PriorityBankManager::RemoveEmitter(int bankIndex, EmitterObj* emitter)
{
    PriorityBank* bank = GetBank(bankIndex);
    if (!bank || !emitter)
        return false;
    auto& elements = bank->elements;
    auto it = std::find_if(elements.begin(), elements.end(),
                           [emitter](const PriorityBankElement& e) { return e.emitter == emitter; });
    if (it == elements.end())
        return false;
    elements.erase(it);
    return true;
}

void PriorityBankManager::Update()
{
    for (PriorityBank& bank : m_banks)
    {
        auto& elements = bank.elements;
        elements.erase(std::remove_if(elements.begin(), elements.end(),
                                      [](const PriorityBankElement& e)
                                      {
                                          if (!e.emitter)
                                              return true;
                                          // A requested start counts like a playing voice, so a
                                          // waiting emitter keeps its place.
                                          if (e.emitter->m_voiceState == 1 || e.emitter->m_requestedState == 1)
                                              return false;
                                          // Lets AddEmitter accept the emitter again later.
                                          e.emitter->m_inBank = false;
                                          return true;
                                      }),
                       elements.end());
    }
}

} // namespace vaz
