// The show's own math functions against the platform's libm and against a
// long-double computation, on random arguments in the ranges the show uses
// and beyond, and on the special values of C's functions.
//
// TARN_SHOW_MATH_SAMPLES sets the number of samples per range (default
// 200000); the figures are printed, so a long run by hand reports them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "raster/show_math.h"

namespace {

long sampleCount() {
    const char* env = std::getenv("TARN_SHOW_MATH_SAMPLES");
    const long n = env ? std::atol(env) : 0;
    return n > 0 ? n : 200000;
}

bool sameBits(double a, double b) {
    if (a != a && b != b) return true;  // any NaN
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The spacing of doubles at the magnitude of v (subnormals included).
double ulpAt(double v) {
    v = std::fabs(v);
    if (v < DBL_MIN) return std::numeric_limits<double>::denorm_min();
    int e;
    std::frexp(v, &e);
    return std::ldexp(1.0, e - 53);
}

struct Range {
    const char* name;
    double (*ours)(double, double);
    double (*libm)(double, double);
    long double (*wide)(long double, long double);
    double lo, hi;    // first argument
    double lo2, hi2;  // second argument (atan2 only)
    bool showRange;   // arguments the show passes: agreement with libm counts
};

const Range kRanges[] = {
    {"sin", [](double x, double) { return showSin(x); }, [](double x, double) { return std::sin(x); },
     [](long double x, long double) { return sinl(x); }, -15.0, 13600.0, 0, 0, true},
    {"cos", [](double x, double) { return showCos(x); }, [](double x, double) { return std::cos(x); },
     [](long double x, long double) { return cosl(x); }, -18.0, 4100.0, 0, 0, true},
    {"exp", [](double x, double) { return showExp(x); }, [](double x, double) { return std::exp(x); },
     [](long double x, long double) { return expl(x); }, -745.2, 0.0, 0, 0, true},
    {"atan2", [](double y, double x) { return showAtan2(y, x); },
     [](double y, double x) { return std::atan2(y, x); },
     [](long double y, long double x) { return atan2l(y, x); }, -1400.0, 1400.0, -260.0, 260.0, true},
    {"acos", [](double x, double) { return showAcos(x); }, [](double x, double) { return std::acos(x); },
     [](long double x, long double) { return acosl(x); }, -1.0, 1.0, 0, 0, true},
    // Beyond the show: small angles, the large-argument reduction, growing
    // exponentials, and ratios from 2^-30 to 2^30.
    {"sin near 0", [](double x, double) { return showSin(x); }, [](double x, double) { return std::sin(x); },
     [](long double x, long double) { return sinl(x); }, -1e-3, 1e-3, 0, 0, false},
    {"sin large", [](double x, double) { return showSin(x); }, [](double x, double) { return std::sin(x); },
     [](long double x, long double) { return sinl(x); }, -1e22, 1e22, 0, 0, false},
    {"cos large", [](double x, double) { return showCos(x); }, [](double x, double) { return std::cos(x); },
     [](long double x, long double) { return cosl(x); }, 1.6e6, 1e300, 0, 0, false},
    {"exp positive", [](double x, double) { return showExp(x); }, [](double x, double) { return std::exp(x); },
     [](long double x, long double) { return expl(x); }, 0.0, 709.7, 0, 0, false},
    {"atan2 ratios", [](double y, double x) { return showAtan2(std::ldexp(1.0, static_cast<int>(y)) * x, x); },
     [](double y, double x) { return std::atan2(std::ldexp(1.0, static_cast<int>(y)) * x, x); },
     [](long double y, long double x) { return atan2l(std::ldexp(1.0L, static_cast<int>(y)) * x, x); }, -30.0,
     30.0, -1.0, 1.0, false},
};

}  // namespace

// Every sample within 1 ulp of the long-double value (in fact within half an
// ulp plus the long double's own error: rounded correctly as far as it can
// tell), and on the show's ranges the same bits as the platform's libm
// almost always. glibc 2.36 itself errs by up to 0.52 ulp and so differs from
// a correctly rounded result in 0.07 to 0.14 % of these arguments.
TEST(ShowMath, AgreesWithLibmAndLongDouble) {
    if (LDBL_MANT_DIG < 64) GTEST_SKIP() << "long double is no wider than double here";
    const long n = sampleCount();
    for (const Range& r : kRanges) {
        std::mt19937_64 rng(20261224);
        std::uniform_real_distribution<double> first(r.lo, r.hi), second(r.lo2, r.hi2);
        // Agreement is counted where libm itself rounds to nearest: 32-bit
        // x86's libm, for one, is off by up to 0.76 ulp on exp.
        long agree = 0, libmRounded = 0;
        double maxOurs = 0.0, maxLibm = 0.0, worstArg = 0.0;
        for (long i = 0; i < n; ++i) {
            const double x = first(rng), y = r.lo2 < r.hi2 ? second(rng) : 0.0;
            const double ours = r.ours(x, y), libm = r.libm(x, y);
            const long double wide = r.wide(x, y);
            const double ulp = ulpAt(static_cast<double>(wide));
            const double errOurs = static_cast<double>(std::fabs(ours - wide) / ulp);
            const double errLibm = static_cast<double>(std::fabs(libm - wide) / ulp);
            if (errLibm <= 0.5) {
                ++libmRounded;
                if (sameBits(ours, libm)) ++agree;
            }
            if (errOurs > maxOurs) maxOurs = errOurs, worstArg = x;
            if (errLibm > maxLibm) maxLibm = errLibm;
        }
        const double agreement =
            libmRounded ? 100.0 * static_cast<double>(agree) / static_cast<double>(libmRounded) : 100.0;
        std::printf("%-13s %ld samples: same as libm %.4f %%, largest error %.4f ulp (libm %.4f ulp)\n", r.name,
                    n, agreement, maxOurs, maxLibm);
        EXPECT_LE(maxOurs, 0.5 + 1.0 / 256.0) << r.name << " worst at " << worstArg;
        if (r.showRange) {
            EXPECT_GE(agreement, 99.8) << r.name;
        }
    }
}

// Zeros, infinities, NaN, the domain edges and the overflow and underflow
// thresholds: bit for bit what C's functions give (any NaN for NaN).
TEST(ShowMath, SpecialValuesAsLibm) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double unary[] = {0.0,   -0.0,   inf,    -inf,   nan,   1e-300, -1e-300, 0x1p-27, 0x1p-1074,
                            1.0,   -1.0,   1.5,    -1.5,   709.7, 709.8,  -745.1,  -745.2,  -708.5,
                            -1e-17, 1e-17, 1e308, -1e308, 1.6e6, 1.7e6,  -0x1p20, 0x1.921fb54442d18p+0};
    for (const double x : unary) {
        EXPECT_TRUE(sameBits(showSin(x), std::sin(x))) << "sin " << x;
        EXPECT_TRUE(sameBits(showCos(x), std::cos(x))) << "cos " << x;
        EXPECT_TRUE(sameBits(showAcos(x), std::acos(x))) << "acos " << x;
        EXPECT_TRUE(sameBits(showExp(x), std::exp(x))) << "exp " << x;
    }
    const double pairs[] = {0.0, -0.0, 1.0, -1.0, inf, -inf, nan, 1e-310, 1e300};
    for (const double y : pairs)
        for (const double x : pairs)
            EXPECT_TRUE(sameBits(showAtan2(y, x), std::atan2(y, x))) << "atan2 " << y << ", " << x;
}

// Subnormal results of exp, rounded at the subnormal spacing from the
// double-double value, not twice.
TEST(ShowMath, SubnormalExpRoundedOnce) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> arg(-745.1, -708.4);
    for (int i = 0; i < 20000; ++i) {
        const double x = arg(rng);
        const long double wide = expl(x);
        EXPECT_LE(std::fabs(showExp(x) - wide), 0x1.01p-1075L) << x;
    }
}

// The doubles nearest to multiples of pi/2, where the reduced argument is
// tiny and every bit of the reduction counts; and their neighbours.
TEST(ShowMath, NearMultiplesOfHalfPi) {
    if (LDBL_MANT_DIG < 64) GTEST_SKIP() << "long double is no wider than double here";
    const long double halfPi = 1.5707963267948966192313216916397514L;
    double maxErr = 0.0, worst = 0.0;
    for (long k = -300000; k <= 300000; k += 7) {
        const double nearest = static_cast<double>(k * halfPi);
        for (const double x : {nearest, std::nextafter(nearest, 1e300), std::nextafter(nearest, -1e300)}) {
            const double errSin = static_cast<double>(std::fabs(showSin(x) - sinl(x)) / ulpAt(static_cast<double>(sinl(x))));
            const double errCos = static_cast<double>(std::fabs(showCos(x) - cosl(x)) / ulpAt(static_cast<double>(cosl(x))));
            const double err = errSin > errCos ? errSin : errCos;
            if (err > maxErr) maxErr = err, worst = x;
        }
    }
    EXPECT_LE(maxErr, 0.5 + 1.0 / 256.0) << "worst at " << worst;
}


// Arguments whose sine or cosine lies within 2^-14 ulp of a midpoint between
// two doubles (or whose reduced argument keeps a low part large enough to
// matter): each the correctly rounded value, worked out to 400 bits. A fast
// path with an error bound too small for its real error misrounds these.
TEST(ShowMath, SinCosHardCasesRoundCorrectly) {
    struct Case {
        bool cosine;
        double x, expected;
    };
    const Case cases[] = {
    {true, 0x1.a03713de70499p+13, 0x1.a3b3f9885da9ap-4},
    {true, 0x1.869cfda49d9bcp+20, 0x1.9516aff380ad8p-6},
    {true, 0x1.869cfe13faa03p+20, -0x1.42966c812f8f6p-9},
    {true, 0x1.1442743b2c855p+20, -0x1.167783e87366cp-9},
    {true, 0x1.52a5b896a87c4p+20, -0x1.bcd9074b37c9ep-7},
    {true, 0x1.d9d956cce6de1p+19, 0x1.e21ab6cb02288p-6},
    {false, 0x1.cee9facf0eed5p+19, 0x1.101da4a4cc672p-9},
    {false, 0x1.8621fac4f126dp+19, -0x1.c5d57d1477a18p-10},
    {false, 0x1.acae1b7dcb159p+14, 0x1.d701b4fec8eaep-10},
    {false, 0x1.bc2486dd84cdbp+14, 0x1.685ff956a019bp-10},
    {false, 0x1.581a40340f745p+14, -0x1.d8a9e8508f18ap-10},
    {true, 0x1.e1d371473a89cp+12, 0x1.efac5782e1beap-1},
    {true, 0x1.28fdfb3f6ce3cp+13, -0x1.d16949af3c8f2p-1},
    {true, 0x1.878b4ab385032p+11, -0x1.f74395b3cf9d4p-1},
    {true, 0x1.2da3c379a441cp+13, 0x1.2aaa85a88a27ep-4},
    {false, 0x1.9366649d55e43p+13, 0x1.4d462e4fbd0a1p-8},
    {true, 0x1.4c77ff8f78787p+13, 0x1.e9af8ede80bddp-9},
    {false, 0x1.cb42e1c94a3bcp+12, 0x1.4dc85ab206f85p-8},
    {false, 0x1.1d64d8a7424cap+13, 0x1.09d3cc28c54eep-8},
    {true, 0x1.fb1f1f93912afp+13, -0x1.a5a6d0789b764p-8},
    {false, 0x1.c374e6df45fd4p+14, 0x1.1cf244aea3a2bp-9},
    {false, 0x1.3d72ae8cfd9ebp+14, 0x1.2e7a96941ca4fp-7},
    {true, 0x1.f34c36db4675ep+19, 0x1.28e8c2ddefcddp-7},
    {false, 0x1.10d9307405b2dp+20, 0x1.5f148a4c8a04fp-11},
    {true, 0x1.42300f661d006p+20, -0x1.39f8f9bc7dc2cp-7},
    {true, 0x1.e927d7cebeda6p+72, 0x1.fb8277259ee02p-1},
    {true, 0x1.dbd1ef4e26a4ep+72, 0x1.fc9f22c91b619p-1},
    };
    for (const Case& c : cases) {
        const double got = c.cosine ? showCos(c.x) : showSin(c.x);
        EXPECT_TRUE(sameBits(got, c.expected)) << (c.cosine ? "cos " : "sin ") << std::hexfloat << c.x << ": " << got
                                               << " instead of " << c.expected;
    }
}

namespace {

// FNV-1a over the bits of each result.
struct Digest {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    void add(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) h = (h ^ ((bits >> (8 * i)) & 0xffu)) * 0x100000001b3ULL;
    }
};

// A double in [lo, hi) from 53 random bits: the same on every platform (the
// standard distributions are not).
double uniform(std::mt19937_64& rng, double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(rng() >> 11) * 0x1p-53);
}

// Arguments where a sine's evaluation is hardest to get right: the show's
// range uniformly, small and tiny angles, and the doubles nearest to
// multiples of pi/1024 (the edges between table points and quadrants) with
// their neighbours, up to past the moderate-argument limits.
std::vector<double> hardArguments(long uniformCount) {
    std::mt19937_64 rng(20261225);
    std::vector<double> xs;
    for (long i = 0; i < uniformCount; ++i) xs.push_back(uniform(rng, -18.0, 13600.0));
    for (int i = 0; i < 200000; ++i) {
        const double x = uniform(rng, -1.0, 1.0);  // before the exponent: one order on every compiler
        xs.push_back(std::ldexp(x, -static_cast<int>(rng() % 40)));
    }
    // m pi/1024 from the two parts of pi/1024, within an ulp of the nearest double.
    constexpr double kStepHi = 0x1.921fb54442d18p-9, kStepLo = 0x1.1a62633145c07p-63;
    for (long m = -6000; m < 4600000; m += 1 + static_cast<long>(rng() % 23)) {
        const double nearest = static_cast<double>(m) * kStepHi + static_cast<double>(m) * kStepLo;
        xs.push_back(nearest);
        xs.push_back(std::nextafter(nearest, 1e300));
        xs.push_back(std::nextafter(nearest, -1e300));
        xs.push_back(nearest + uniform(rng, -0x1p-20, 0x1p-20));
    }
    for (const double edge : {12000.0, 25000.0, 30000.0, 1.6e6})
        for (int i = 0; i < 20000; ++i) xs.push_back(edge + uniform(rng, -50.0, 50.0));
    return xs;
}

}  // namespace

// The bits of sin and cos over millions of arguments, pinned: any faster
// evaluation must round every one of them the same way (the pinned values are
// those of the evaluation the show's frame hashes were made with).
TEST(ShowMath, SinCosDigestPinned) {
    const std::vector<double> xs = hardArguments(4000000);
    Digest sinDigest, cosDigest;
    for (const double x : xs) {
        sinDigest.add(showSin(x));
        cosDigest.add(showCos(x));
    }
    std::printf("%zu arguments: sin digest %016llx, cos digest %016llx\n", xs.size(),
                static_cast<unsigned long long>(sinDigest.h), static_cast<unsigned long long>(cosDigest.h));
    EXPECT_EQ(sinDigest.h, 0xe5dfc87bf9f617a0ULL);
    EXPECT_EQ(cosDigest.h, 0xa845a35040861430ULL);
}

// The batch forms give showSin's and showCos's bits for every argument: the
// hard arguments, the special values mixed among ordinary ones, short runs,
// and in place.
TEST(ShowMath, ManyMatchesOneByOne) {
    std::vector<double> xs = hardArguments(1000000);
    const double inf = std::numeric_limits<double>::infinity();
    const double special[] = {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 0x1p-27, -0x1p-28,
                              0x1p-1074, 32767.99, 32768.0, -32768.0, 1.6e6, 1e300, 0x1.c374e6df45fd4p+14};
    for (int i = 0; i < 50; ++i)
        for (const double x : special) xs.insert(xs.begin() + 7 * i, x);
    for (const int count : {static_cast<int>(xs.size()), 1, 3, 6}) {
        std::vector<double> sines(xs.size()), cosines(xs.size()), inPlace(xs.begin(), xs.end());
        showSinMany(xs.data(), sines.data(), count);
        showCosMany(xs.data(), cosines.data(), count);
        showSinMany(inPlace.data(), inPlace.data(), count);
        long wrong = 0;
        for (int i = 0; i < count; ++i) {
            if (!sameBits(sines[i], showSin(xs[i])) || !sameBits(cosines[i], showCos(xs[i])) ||
                !sameBits(inPlace[i], sines[i]))
                if (++wrong < 5) ADD_FAILURE() << "count " << count << ", x " << std::hexfloat << xs[i];
        }
        EXPECT_EQ(wrong, 0) << "count " << count;
    }
}
