#pragma once

#include <array>
#include <atomic>
#include <cstddef>

/** Hands a value (a string, a list of names) from writers on any thread to readers on
    any thread without a lock.

    The value lives in one of a few slots. A writer claims a slot that nobody uses, fills
    it, publishes it as the current one and drops its hold on the one it replaced; a
    reader pins the current slot with a use count for as long as it copies from it. So a
    reader never sees a value while it is being replaced, two writers never share a slot,
    and nobody waits for another thread to finish its work: a slot is held only for the
    length of one copy, and there are more slots than threads that can hold one at once.

    The audio thread writes here when a learned controller moves a parameter (a value of
    fixed size: filling the slot allocates nothing) and when a program change loads a
    preset (a string, built there anyway while the file is read).
*/
template <typename Value>
class HandOver
{
public:
    explicit HandOver (Value initial = {})
    {
        slots[0].value = std::move (initial);
        slots[0].users.store (1);
    }

    HandOver (const HandOver&) = delete;
    HandOver& operator= (const HandOver&) = delete;

    /** Publishes a new value; readers see the old one or this one, never a mix. */
    void set (Value newValue)
    {
        auto index = claimFreeSlot();
        auto& slot = slots[(std::size_t) index];

        // The slot is ours alone: whatever it held before is no longer published.
        slot.value = std::move (newValue);
        slot.users.store (1);

        releaseSlot (current.exchange (index));
    }

    /** A copy of the current value. */
    Value get() const
    {
        return read ([] (const Value& v) { return v; });
    }

    /** Calls reader with the current value, which stays unchanged for the call. */
    template <typename Reader>
    auto read (Reader&& reader) const
    {
        for (;;)
        {
            const auto index = current.load();
            auto& slot = slots[(std::size_t) index];
            auto users = slot.users.load();

            // A count of 0 or less means the slot was retired and is being refilled;
            // the current one has moved on, so look again.
            while (users > 0)
            {
                if (slot.users.compare_exchange_weak (users, users + 1))
                {
                    struct Unpin
                    {
                        ~Unpin() { owner.releaseSlot (pinned); }
                        const HandOver& owner;
                        int pinned;
                    } unpin { *this, index };

                    return reader (static_cast<const Value&> (slot.value));
                }
            }
        }
    }

private:
    static constexpr int numSlots = 8;
    static constexpr int filling = -1;

    struct Slot
    {
        Value value {};
        std::atomic<int> users { 0 };
    };

    int claimFreeSlot()
    {
        for (;;)
        {
            for (int i = 0; i < numSlots; ++i)
            {
                auto expected = 0;

                if (slots[(std::size_t) i].users.compare_exchange_strong (expected, filling))
                    return i;
            }
        }
    }

    void releaseSlot (int index) const
    {
        slots[(std::size_t) index].users.fetch_sub (1);
    }

    mutable std::array<Slot, numSlots> slots;
    std::atomic<int> current { 0 };
};
