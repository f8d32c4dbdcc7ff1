// The cube root against an exact oracle: whole cubes give their root back, and any other double
// gives the double on the right side of both midpoints to its neighbours, decided in exact big
// integer arithmetic.

#include "engine/calc_math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using kestrin::engine::cubeRoot;

namespace {

// A natural number of any size in 32-bit words, the low one first.
using Natural = std::vector<std::uint32_t>;

// Drops zero words at the high end. Each number built below ends with this, so zero is the empty
// vector and compare can judge by length first.
void trim(Natural& n) {
    while (!n.empty() && n.back() == 0) n.pop_back();
}

// 5 is split into {5, 0} and trimmed to {5}; 0 becomes empty.
Natural natural(std::uint64_t v) {
    Natural n{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
    trim(n);
    return n;
}

Natural add(const Natural& a, const Natural& b) {
    // One word more than the longer operand, for the last carry: {0xFFFFFFFF} + {1} is {0, 1}.
    Natural sum(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        // The sum is made in 64 bits; two words and a carry come to at most 2^33 - 1, so the carry
        // passed on is 0 or 1.
        carry += (i < a.size() ? a[i] : 0u) + std::uint64_t{i < b.size() ? b[i] : 0u};
        sum[i] = static_cast<std::uint32_t>(carry);
        carry >>= 32;
    }
    trim(sum);
    return sum;
}

// Long multiplication, one row for each word of a, added into the product as it goes.
Natural multiply(const Natural& a, const Natural& b) {
    Natural product(a.size() + b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            // This can't overflow: the largest product of two words plus two more full words is
            // exactly 2^64 - 1.
            carry += std::uint64_t{a[i]} * b[j] + product[i + j];
            product[i + j] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        // What the row still carries goes into the words above it.
        for (std::size_t k = i + b.size(); carry != 0; ++k) {
            carry += product[k];
            product[k] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
    }
    trim(product);
    return product;
}

// Multiplies by 2^bits, with bits at least 0: whole words become low zero words and the rest, 0 to
// 31, is shifted across word borders. {1} by 35 bits gives one zero word, then 1 << 3, so {0, 8}.
Natural shiftLeft(const Natural& n, int bits) {
    Natural shifted(static_cast<std::size_t>(bits / 32), 0);
    std::uint64_t carry = 0;
    for (std::uint32_t word : n) {
        // The shifted word has zeros exactly where the bits carried from the word below lie, so OR
        // serves as addition.
        carry |= std::uint64_t{word} << (bits % 32);
        shifted.push_back(static_cast<std::uint32_t>(carry));
        carry >>= 32;
    }
    shifted.push_back(static_cast<std::uint32_t>(carry));
    trim(shifted);
    return shifted;
}

// Gives -1, 0 or 1. Length decides only because both are trimmed; equal lengths are settled at the
// highest word that differs.
int compare(const Natural& a, const Natural& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// A positive number mantissa * 2^exponent, exactly.
struct Dyadic {
    Natural mantissa;
    int exponent;
};

// Needs a finite d of 0 or more. frexp gives a fraction from 0.5 up to 1, and 53 bits hold all of
// it, so scaling by 2^53 leaves a whole number and the cast loses nothing. For 3 the fraction is
// 0.75 and e is 2, which gives 0.75 * 2^53 with exponent -51. Subnormals are normalised by frexp
// and stay exact too.
Dyadic exactly(double d) {
    int e = 0;
    const double f = std::frexp(d, &e);
    return {natural(static_cast<std::uint64_t>(std::ldexp(f, 53))), e - 53};
}

// Both brought to the smaller exponent.
int compare(const Dyadic& a, const Dyadic& b) {
    // Taking the smaller exponent keeps both shift counts from going negative.
    const int low = std::min(a.exponent, b.exponent);
    return compare(shiftLeft(a.mantissa, a.exponent - low),
                   shiftLeft(b.mantissa, b.exponent - low));
}

// Adds both at a common exponent and halves by lowering that exponent by one, so nothing is
// rounded. In double the midpoint of two neighbours would round to one of them.
Dyadic midpoint(double a, double b) {
    const Dyadic x = exactly(a), y = exactly(b);
    const int low = std::min(x.exponent, y.exponent);
    return {add(shiftLeft(x.mantissa, x.exponent - low), shiftLeft(y.mantissa, y.exponent - low)),
            low - 1};
}

// (m * 2^e)^3 is m^3 * 2^(3e), so the exponent needs no more than a multiplication.
Dyadic cubed(const Dyadic& d) {
    return {multiply(multiply(d.mantissa, d.mantissa), d.mantissa), 3 * d.exponent};
}

// r is the double nearest the cube root of x > 0: x lies strictly between the cubes of the
// midpoints from r to its two neighbours.
::testing::AssertionResult isNearestCubeRoot(double x, double r) {
    const double down = std::nextafter(r, 0.0);
    const double up = std::nextafter(r, std::numeric_limits<double>::infinity());
    const Dyadic exact = exactly(x);
    // The strict comparisons leave out no valid case: the cube of such a midpoint needs far more
    // than 53 bits, so x, a double, can't equal it.
    if (compare(cubed(midpoint(down, r)), exact) < 0 && compare(exact, cubed(midpoint(r, up))) < 0)
        return ::testing::AssertionSuccess();
    // Hexadecimal output shows each bit, so neighbouring doubles don't print alike.
    return ::testing::AssertionFailure()
           << std::hexfloat << "cube root of " << x << " is not " << r;
}

double fromBits(std::uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

}  // namespace

TEST(CubeRoot, EveryWholeCubeUpToTwoToTheSeventeenthGivesItsRootExactly) {
    // The last cube is 2^51, which both the 64-bit integer and the double hold exactly, so plain
    // equality is a fair demand.
    for (std::int64_t n = 1; n <= (std::int64_t{1} << 17); ++n) {
        const auto cube = static_cast<double>(n * n * n);
        const auto root = static_cast<double>(n);
        ASSERT_EQ(cubeRoot(cube), root) << n;
        ASSERT_EQ(cubeRoot(-cube), -root) << n;
    }
}

TEST(CubeRoot, RandomDoublesOfEveryMagnitudeGiveTheNearestDouble) {
    // A fixed seed, so each run sees the same bit patterns.
    std::mt19937_64 bits(20240531);
    for (int i = 0; i < 20000; ++i) {
        // Any finite positive double, subnormals included, as a bit pattern.
        const double x = fromBits(bits() >> 1);
        // The shift above clears the sign bit, but the pattern may still be an infinity, a NaN or
        // zero, for which the midpoint check has no meaning.
        if (!std::isfinite(x) || x == 0) continue;
        const double r = cubeRoot(x);
        ASSERT_TRUE(isNearestCubeRoot(x, r));
        ASSERT_EQ(cubeRoot(-x), -r);
    }
    // Numbers as typed, where std::cbrt's last bit is most often seen.
    std::uniform_real_distribution<double> typed(0.001, 1000000.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = typed(bits);
        ASSERT_TRUE(isNearestCubeRoot(x, cubeRoot(x)));
    }
}

TEST(CubeRoot, NumbersNearWholeCubesAndTheEdgesOfTheRangeGiveTheNearestDouble) {
    // The smallest subnormal is 2^-1074, whose cube root is exactly 2^-358. The double just below
    // 8 isn't a cube, yet its root lies nearest to 2 and must round there.
    std::vector<double> xs = {std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(),
                              std::nextafter(1.0, 2.0),
                              std::nextafter(8.0, 0.0),
                              0.001,
                              2,
                              3};
    for (double n : {3.0, 9.0, 10.0, 1000.0, 131071.0}) {
        // n * n * n is exact even for 131071, so these are the doubles directly beside a whole
        // cube.
        xs.push_back(std::nextafter(n * n * n, 0.0));
        xs.push_back(std::nextafter(n * n * n, INFINITY));
    }
    for (double x : xs) EXPECT_TRUE(isNearestCubeRoot(x, cubeRoot(x)));
}

TEST(CubeRoot, ZeroesInfinitiesAndNaNGiveThemselves) {
    EXPECT_EQ(cubeRoot(0.0), 0.0);
    // 0.0 == -0.0 holds, so only signbit can tell whether the zero kept its sign.
    EXPECT_FALSE(std::signbit(cubeRoot(0.0)));
    EXPECT_EQ(cubeRoot(-0.0), 0.0);
    EXPECT_TRUE(std::signbit(cubeRoot(-0.0)));
    EXPECT_EQ(cubeRoot(INFINITY), INFINITY);
    EXPECT_EQ(cubeRoot(-INFINITY), -INFINITY);
    EXPECT_TRUE(std::isnan(cubeRoot(NAN)));
}
