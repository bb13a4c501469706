#pragma once

/*  The synced-rate table shared by the step sequencers and the LFOs, indexed by
    SyncedRate 0..17 ("8 bars" .. "1/128"). Row 16 is the dotted 1/128 although its
    text is "1/128" like row 17. A dotted row runs at 0.75 times its straight rate
    (so a dotted step lasts 4/3 of the straight one, not 3/2).
*/
struct SyncedRateRow
{
    float barsPerCycle;   // one cycle of the straight note, in bars of four beats
    bool dotted;
};

constexpr int syncedRateRowCount = 18;

constexpr SyncedRateRow syncedRateRows[syncedRateRowCount] =
{
    { 8.0f,         false },  // 8 bars
    { 4.0f,         false },  // 4 bars
    { 2.0f,         false },  // 2 bars
    { 1.0f,         false },  // 1 bar
    { 0.5f,         true  },  // 1/2D
    { 0.5f,         false },  // 1/2
    { 0.25f,        true  },  // 1/4D
    { 0.25f,        false },  // 1/4
    { 0.125f,       true  },  // 1/8D
    { 0.125f,       false },  // 1/8
    { 0.0625f,      true  },  // 1/16D
    { 0.0625f,      false },  // 1/16
    { 0.03125f,     true  },  // 1/32D
    { 0.03125f,     false },  // 1/32
    { 0.015625f,    true  },  // 1/64D
    { 0.015625f,    false },  // 1/64
    { 0.0078125f,   true  },  // 1/128 (dotted)
    { 0.0078125f,   false }   // 1/128
};

constexpr bool isSyncedRateIndex (int index) noexcept
{
    return index >= 0 && index < syncedRateRowCount;
}
