// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <random>

namespace velkaro {

// The program's one uniform sequence of single-precision values, 0 <= r < 1.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// A Mersenne Twister whose 24 high bits become the float mantissa, so every value
// is a multiple of 2^-24 and 1.0 can never come out of a rounding.
class SeededRandomSource final : public RandomSource
{
public:
    explicit SeededRandomSource(std::uint32_t seed) : m_engine(seed) {}
    // Each start of the program gets its own sequence.
    static std::uint32_t freshSeed() { return std::random_device{}(); }

    float next() override { return unitFloat(m_engine()); }

    // The 24 high bits of a 32-bit output, scaled into 0 <= r < 1 exactly.
    static constexpr float unitFloat(std::uint32_t bits) { return float(bits >> 8) * 0x1p-24f; }

private:
    std::mt19937 m_engine;
};

} // namespace velkaro
