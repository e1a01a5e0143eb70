// How the show's math functions reach their accuracy without the C library.
//
// Each function reduces its argument exactly (or to far below the final
// rounding), evaluates in double-double arithmetic (a value held as the
// unevaluated sum hi + lo of two doubles, about 106 bits), and rounds hi + lo
// to a double once at the end. Products are made exact by Dekker's splitting
// instead of a fused multiply-add, so the code relies only on correctly
// rounded + - * / and sqrt and must be compiled without contraction
// (-ffp-contract=off) and without -ffast-math.
//
// Tables hold the double-double nearest to sin and cos of i/256, sin of
// j pi/1024 over the quarter circle (for moderate sine arguments), atan of
// i/128 and 2^(i/64); a short Taylor series covers the distance to the
// nearest table point, with its small higher terms in plain double. Each
// function first sums in plain double all but its leading exact product and
// keeps that result when its error bound cannot move the rounding; otherwise
// it forms the sum in double-double.
#include "raster/show_math.h"

#include <cstdint>
#include <cstring>

#include "raster/bit_cast.h"

namespace {

// The value of a pair is the sum of its parts: hi approximates it as a double and lo is the
// correction. The sums, products, quotients and roots below end in a renormalising step that
// leaves lo within about half an ulp of hi. A reduced argument from reduceHalfPi can carry a
// larger lo, near 2^-49 beside an hi below 1, so code that receives one treats lo as a term in its
// own right or renormalises it with twoSum before multiplying.
struct DD {
    double hi, lo;
};

// a + b exactly, when |a| >= |b| or a is 0.
inline DD quickTwoSum(double a, double b) {
    // With |a| >= |b| the difference s - a is exact and is the part of b that reached s, so b
    // minus it is the rounding error. For a = 1 and b = 2^-60, s is 1 and the error part is 2^-60.
    // A compiler allowed to treat + and - as associative would fold the second expression to 0 and
    // silently turn the double-double code into plain double.
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, for any a and b.
inline DD twoSum(double a, double b) {
    // No order of magnitude is needed here, at the price of three more operations than
    // quickTwoSum. Take a = 2^-60 and b = 1: quickTwoSum would compute 1 - (1 - 2^-60), which
    // rounds to 0, and lose a; here bv is 1, a - (s - bv) is 2^-60 and b - bv is 0, so the small
    // term survives in the second part.
    const double s = a + b;
    const double bv = s - a;
    // s - bv is the share of s that came from a, and bv the share that came from b. Each bracket
    // is what one operand lost in the rounding, and the two losses together are exactly the error
    // of s.
    return {s, (a - (s - bv)) + (b - bv)};
}

// a = hi + lo with 26-bit halves (Veltkamp); |a| below 2^995.
inline void split(double a, double& hi, double& lo) {
    // The multiplier shifts a copy of a up by 27 bits, so that subtracting c - a from c rounds a
    // to its leading 26 bits. The bound on a comes from this product: 2^995 times 2^27 is already
    // 2^1022, and an infinite c would make both halves NaN.
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    // The subtraction is exact, and because hi was rounded to nearest rather than cut off, lo can
    // be negative. That sign supplies the missing bit which lets 53 bits fit in two halves of 26.
    lo = a - hi;
}

// a * b exactly (Dekker), for products far from overflow and underflow.
inline DD twoProd(double a, double b) {
    // p is the rounded product, and the rest of the function recovers what this rounding dropped.
    // For a = b = 1 + 2^-30 the true product is 1 + 2^-29 + 2^-60; p keeps the first two terms and
    // the second part of the result is 2^-60.
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    // The halves are short enough for their four products to be exact. They are taken from the
    // largest to the smallest, starting with the subtraction of p, so that each partial sum is
    // exact as well. Reordering the terms, or fusing a product with an addition, would leave an
    // error that no longer matches p. An error term below the subnormal range would be lost, which
    // is why products must stay away from underflow.
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// Both the high and the low parts are added with their errors kept, and the result is renormalised
// twice. The cheaper form, adding the low parts in plain double, loses its relative accuracy when
// the high parts cancel. Cancelling is normal here: div and sqrtDD subtract a product that nearly
// equals the operand, and the reductions subtract multiples of pi/2.
inline DD add(DD a, DD b) {
    DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    s = quickTwoSum(s.hi, s.lo + t.hi);
    return quickTwoSum(s.hi, s.lo + t.lo);
}

// b may be larger or smaller than a. If b cancels a.hi exactly, twoSum gives zero and a.lo comes
// through untouched, so subtracting 1 from a fraction just below 1 keeps the small difference.
// Unlike the double-double overload, it rounds s.lo + a.lo once in plain double.
inline DD add(DD a, double b) {
    const DD s = twoSum(a.hi, b);
    return quickTwoSum(s.hi, s.lo + a.lo);
}

// Changing both signs is exact, so a difference a - b is written add(a, neg(b)) throughout and
// needs no subtraction routine of its own.
inline DD neg(DD a) { return {-a.hi, -a.lo}; }

// Only the product of the high parts is made exact. The cross products need just their leading
// bits and are summed in plain double, and a.lo * b.lo is dropped because it is at most about
// 2^-106 of the result. This holds only for normalised operands: an lo much larger than half an
// ulp of hi would make the dropped term matter.
inline DD mul(DD a, DD b) {
    const DD p = twoProd(a.hi, b.hi);
    return quickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// With a plain double factor there is a single cross term and nothing is dropped, so the error
// comes from rounding a.lo * b and its sum with p.lo. The double may be zero, which gives a zero
// pair.
inline DD mul(DD a, double b) {
    const DD p = twoProd(a.hi, b);
    return quickTwoSum(p.hi, p.lo + a.lo * b);
}

// Long division with doubles as digits: each quotient digit is the high part of the remainder over
// b.hi, and the remainder is then reduced by that digit times the whole of b. b.hi must not be
// zero. atanUnit divides by 1 + t c, which is at least 1, and atan2Finite by the larger of two
// magnitudes that are not both zero.
inline DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    // q1 is right to about 53 bits, so this remainder is about 2^-53 of a and nearly all leading
    // bits cancel. The careful double-double add is what keeps the remaining bits correct for q2.
    DD r = add(a, neg(mul(b, q1)));
    const double q2 = r.hi / b.hi;
    r = add(r, neg(mul(b, q2)));
    const double q3 = r.hi / b.hi;
    // The third digit mends the rounding left by the first two. q2 is far smaller than q1, or both
    // are zero, so the quick sum meets its condition.
    return add(quickTwoSum(q1, q2), q3);
}

// One Newton step on the hardware root: s is the correctly rounded root of a.hi, e is the
// exact-looking remainder a - s^2 and e / (2 s) the correction. The part left out is about 2^-107
// of the root. a.hi must be positive, because a zero gives 0 / 0; showAcos and extendedSqrt both
// return before calling with zero.
inline DD sqrtDD(DD a) {
    const double s = __builtin_sqrt(a.hi);
    const DD e = add(a, neg(twoProd(s, s)));
    // The remainder has lost its leading bits to cancellation, so its high part alone carries
    // enough for a correction that is itself about 2^-53 of s. Plain division is therefore
    // sufficient.
    return quickTwoSum(s, e.hi / (2.0 * s));
}

// x rounded to an integer (ties to even) for |x| < 2^51.
inline double nearestInteger(double x) {
    // Adding the constant moves the sum into [2^52, 2^53], where doubles are one apart, so the
    // addition itself does the rounding and the subtraction takes the constant away again. The
    // factor 1.5 leaves room on both sides, so negative x works too. In the default rounding mode
    // 2.5 gives 2, 3.5 gives 4 and -0.3 gives 0. Simplifying x + kShift - kShift to x would break
    // every reduction here.
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return (x + kShift) - kShift;
}

// 2^e for -1022 <= e <= 1023.
inline double powerOfTwo(int e) {
    // The biased exponent is written straight into its field with a zero fraction: e = 0 gives
    // 1023, the pattern of 1.0, and e = -1 gives 1022, that of 0.5. Outside the stated range there
    // is no graceful result: e = 1024 produces infinity and e = -1023 produces zero. Callers split
    // their scaling to stay inside.
    const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Whether hi + lo rounds to the same double whichever way an error of up to
// eps moves lo: then hi + lo is the correctly rounded value.
inline bool roundsSafely(double hi, double lo, double eps, double& result) {
    // Rounding is monotonic, so if both ends of the interval give the same double, so does the
    // true value somewhere between them. With hi = 1 and eps = 2^-66, lo = 2^-54 gives 1 at both
    // ends and succeeds. lo = 2^-53 gives 1 + 2^-52 above and 1 below, so it fails: the value is
    // too near the midpoint to decide.
    const double up = hi + (lo + eps), down = hi + (lo - eps);
    // result is written even when the test fails, so a caller must look at the returned flag
    // before using it. NaN compares unequal to itself, so a NaN also reports failure and leads to
    // the slower path.
    result = up;
    return up == down;
}

// hi is the double nearest to pi and lo the remainder, which is positive, so hi alone lies just
// below pi. Where a result is simply pi or pi/2, hi is already the correctly rounded answer; the
// low part matters when something is subtracted from the constant first.
constexpr DD kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DD kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
// A plain double suffices, since this value is returned directly for infinite arguments and takes
// part in no further arithmetic.
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

// The index is the reduced argument times 256, rounded. pi/4 times 256 is about 201.06, so 201 is
// the usual maximum, and entry 202 takes arguments up to 202.5/256, about 0.791. That margin
// covers a k rounded the wrong way near a multiple of pi/4; a looser reduction would read past the
// end.
constexpr int kSinCosEntries = 203;  // i / 256 up to 0.789, past pi / 4
// Both ends are needed: a quotient of exactly 1 selects index 128, whose entry is pi/4, and one
// near 0 selects index 0.
constexpr int kAtanEntries = 129;    // i / 128 up to 1
// No entry for 2^(64/64) is needed, because showExp takes the index modulo 64 and moves whole
// powers of two into the exponent.
constexpr int kExp2Entries = 64;     // 2^(i / 64)

// The tables: each entry the double-double nearest to its value. They and
// kTwoOverPiWords and kQuarterSine below are printed by
// tools/show_math_tables.py, and a test checks that they stand here as it
// prints them.
constexpr DD kSinCosTable[kSinCosEntries][2] = {
    {{0x0.0p+0, 0x0.0p+0}, {0x1.0000000000000p+0, 0x0.0p+0}},
    {{0x1.ffffaaaaaeeefp-9, -0x1.2b12b0ce9b237p-65}, {0x1.ffff000015555p-1, 0x1.27d27df7df7bbp-55}},
    {{0x1.fffeaaaaeeeefp-8, -0x1.e45e2ec67b77cp-62}, {0x1.fffc000155552p-1, 0x1.f4a01a0196daep-55}},
    {{0x1.7ffdc00103330p-7, -0x1.15efa2be503dbp-61}, {0x1.fff70006bffe0p-1, -0x1.9984c57e6cfb8p-55}},
    {{0x1.fffaaaaeeeed5p-7, -0x1.2ab639a9f0776p-63}, {0x1.fff000155549fp-1, 0x1.28a28a03a5ef3p-55}},
    {{0x1.3ffacab12d517p-6, 0x1.519b3218acccfp-60}, {0x1.ffe700341529fp-1, -0x1.b3bc25e3e4cb3p-57}},
    {{0x1.7ff7001033255p-6, 0x1.efe2b51527336p-64}, {0x1.ffdc006bff7e6p-1, 0x1.ae6dae86977bdp-55}},
    {{0x1.bff1b57858e83p-6, 0x1.df20c232a4f03p-60}, {0x1.ffcf00c8140e9p-1, -0x1.c3e3e857e2d30p-55}},
    {{0x1.ffeaaaeeee86fp-6, -0x1.cd406fb224ae2p-60}, {0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55}},
    {{0x1.1ff0d03d81efcp-5, 0x1.b74e4aa1f4c7fp-59}, {0x1.ffaf0222ba3bdp-1, -0x1.426013ff0feb7p-57}},
    {{0x1.3feb2b12d45d5p-5, 0x1.4ec54203d1c11p-60}, {0x1.ff9c03414a7bap-1, 0x1.991f4be6c59bfp-57}},
    {{0x1.5fe445fd1660fp-5, 0x1.d7a6e37a23793p-59}, {0x1.ff8704c4021c8p-1, -0x1.d80c59264b631p-57}},
    {{0x1.7fdc01032fba9p-5, -0x1.599bdf46e997ap-59}, {0x1.ff7006bfdf99fp-1, -0x1.8b3b560648d5fp-56}},
    {{0x1.9fd23c2d680dfp-5, -0x1.70b1a2ba5f590p-60}, {0x1.ff57094be0f62p-1, 0x1.780a6d6b9aac9p-55}},
    {{0x1.bfc6d78586dacp-5, 0x1.8e4fd03dbf236p-62}, {0x1.ff3c0c8103a31p-1, 0x1.4856dbddc0e66p-56}},
    {{0x1.dfb9b316f372ap-5, -0x1.b3adb2cd8fe77p-61}, {0x1.ff1f107a44695p-1, 0x1.2552d1d5613d6p-58}},
    {{0x1.ffaaaeeed4edbp-5, -0x1.2d16d32684b69p-59}, {0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55}},
    {{0x1.0fccd58e190ecp-4, -0x1.ef54e5b79b73cp-58}, {0x1.fedf1b2f0f71dp-1, -0x1.358030423989ep-58}},
    {{0x1.1fc343d808befp-4, -0x1.f3d32e6f3be4fp-58}, {0x1.febc222a8ef9fp-1, 0x1.7934934f54c77p-58}},
    {{0x1.2fb8925ecc920p-4, -0x1.1aceeb6944bb7p-60}, {0x1.fe972a6a16e73p-1, -0x1.9b4127ab3d548p-58}},
    {{0x1.3facb12d1755bp-4, -0x1.921915299468bp-58}, {0x1.fe7034129ef6fp-1, -0x1.cbf4337c96f97p-57}},
    {{0x1.4f9f904ecb8ffp-4, 0x1.6fdd8bf8cda76p-58}, {0x1.fe473f4b1d7d6p-1, 0x1.a001dd2227ed4p-55}},
    {{0x1.5f911fd10b737p-4, -0x1.0184f02be9102p-58}, {0x1.fe1c4c3c873ebp-1, -0x1.5a9c9057c4a02p-60}},
    {{0x1.6f814fc248d1fp-4, -0x1.1e7a14e279b6ap-59}, {0x1.fdef5b11cf45dp-1, -0x1.e833a08634830p-56}},
    {{0x1.7f701032550e4p-4, 0x1.afc2d1800501ap-60}, {0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55}},
    {{0x1.8f5d5132710c4p-4, 0x1.ae29046de7c88p-61}, {0x1.fd8f7f1dbcb07p-1, -0x1.c752ecfaa985bp-55}},
    {{0x1.9f4902d55d1f9p-4, 0x1.2696d7eac1dc1p-58}, {0x1.fd5c94b43e000p-1, -0x1.2e768cb4f92f9p-57}},
    {{0x1.af33152f68f8fp-4, 0x1.3f7698bdd23f1p-58}, {0x1.fd27acee550dbp-1, 0x1.c3f64be936b41p-55}},
    {{0x1.bf1b78568391dp-4, 0x1.e91841dea4cc8p-58}, {0x1.fcf0c800e99b1p-1, 0x1.ea3d786d186acp-57}},
    {{0x1.cf021c624b168p-4, -0x1.f6aedf73fb13fp-62}, {0x1.fcb7e622e090ep-1, 0x1.efee620ded043p-55}},
    {{0x1.dee6f16c1cce6p-4, -0x1.50f8e2fb71673p-59}, {0x1.fc7d078d1bc88p-1, 0x1.075d2447db685p-55}},
    {{0x1.eec9e78f2502bp-4, 0x1.3535175887f66p-60}, {0x1.fc402c7a79d2cp-1, 0x1.f515d61e3b7d1p-56}},
    {{0x1.feaaeee86ee36p-4, -0x1.afcb2bcc6f03bp-59}, {0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55}},
    {{0x1.0744fbcb7a34fp-3, -0x1.35f080b446e47p-57}, {0x1.fbc081d406d54p-1, 0x1.19ca5c619c114p-55}},
    {{0x1.0f3378ddd71d1p-3, 0x1.d8468724f0f9ep-57}, {0x1.fb7db2bfe0695p-1, 0x1.21dadf4f65ab1p-55}},
    {{0x1.1720e6bcd1c11p-3, -0x1.370a768c28cc9p-57}, {0x1.fb38e82e31880p-1, -0x1.cd45c28dde5cfp-56}},
    {{0x1.1f0d3d7afceafp-3, -0x1.6ef95099769a5p-57}, {0x1.faf22263c4bd3p-1, -0x1.52ace133a2769p-58}},
    {{0x1.26f8752c02859p-3, 0x1.99d3f99560e16p-60}, {0x1.faa961a75fcd7p-1, 0x1.154aedc530b90p-55}},
    {{0x1.2ee285e4ab88fp-3, -0x1.e4d0f05dee058p-57}, {0x1.fa5ea641c36f2p-1, 0x1.04da6ed17cc7cp-59}},
    {{0x1.36cb67bae7e52p-3, -0x1.2b58c9385fe0dp-59}, {0x1.fa11f07dab019p-1, 0x1.4c36f0cfac1a2p-55}},
    {{0x1.3eb312c5d66cbp-3, 0x1.47d666b66cb91p-57}, {0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55}},
    {{0x1.46997f1dccbd6p-3, 0x1.5772779edaa4cp-61}, {0x1.f972970ed7014p-1, 0x1.82d46ff943b09p-55}},
    {{0x1.4e7ea4dc5f27bp-3, 0x1.949db2ac072fcp-58}, {0x1.f91ff40374d01p-1, -0x1.7d03f4d3a9e4cp-57}},
    {{0x1.56627c1c68959p-3, -0x1.c1a626f9f35f9p-57}, {0x1.f8cb57d848b36p-1, -0x1.e28ca6524cc98p-60}},
    {{0x1.5e44fcfa126f3p-3, -0x1.6f443063f89b6p-57}, {0x1.f874c2e1eecf6p-1, -0x1.c6514e1332b16p-55}},
    {{0x1.66261f92dc7f2p-3, 0x1.4732388b03388p-58}, {0x1.f81c3576fc132p-1, -0x1.a210f729d0428p-56}},
    {{0x1.6e05dc05a4d4cp-3, -0x1.32c5c8b81c919p-66}, {0x1.f7c1afeffde24p-1, -0x1.8f55bc47540b1p-56}},
    {{0x1.75e42a72afa53p-3, 0x1.25101dbbe3de1p-57}, {0x1.f76532a779bc3p-1, -0x1.cc2b661f73e17p-56}},
    {{0x1.7dc102fbaf2b5p-3, 0x1.5ab50e23c97c3p-59}, {0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55}},
    {{0x1.859c5dc3cb85dp-3, 0x1.bdacb1bb1532ap-58}, {0x1.f6a65245cbf89p-1, 0x1.21006d1ee0324p-55}},
    {{0x1.8d7632efaa944p-3, -0x1.20fa262cbb953p-57}, {0x1.f643efeb82acdp-1, 0x1.6b00ac1fe28acp-56}},
    {{0x1.954e7aa577d22p-3, 0x1.add11e2b03481p-57}, {0x1.f5df974d73509p-1, -0x1.1041b91c41e29p-55}},
    {{0x1.9d252d0cec312p-3, 0x1.9c43d80b1137dp-58}, {0x1.f57948cff6797p-1, 0x1.e3a0d3e03b1d4p-57}},
    {{0x1.a4fa424f55f0fp-3, 0x1.88fc2611aa255p-57}, {0x1.f51104d95a9c8p-1, -0x1.1bc67d4243730p-55}},
    {{0x1.accdb297a0765p-3, -0x1.9883b57d6cdeap-58}, {0x1.f4a6cbd1e3a79p-1, 0x1.13df0edaebb57p-55}},
    {{0x1.b49f76125c1fdp-3, 0x1.697d0c986b191p-60}, {0x1.f43a9e23ca996p-1, -0x1.c057991f742e7p-55}},
    {{0x1.bc6f84edc6199p-3, 0x1.9c1a56a7b0cabp-57}, {0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57}},
    {{0x1.c43dd759d02eep-3, -0x1.5bcc2e3046626p-63}, {0x1.f35c66865cff8p-1, 0x1.7cda41f3feef8p-55}},
    {{0x1.cc0a6588289a3p-3, -0x1.868d09bc87c6bp-57}, {0x1.f2ea5d753ffedp-1, 0x1.cc4215f56d583p-55}},
    {{0x1.d3d527ac41d38p-3, -0x1.6fa59a447a134p-58}, {0x1.f2766179ef1c7p-1, -0x1.2932f8987bcb6p-57}},
    {{0x1.db9e15fb5a5d0p-3, -0x1.32e20d6cc6fc2p-57}, {0x1.f20073086649fp-1, 0x1.b940416c1984bp-56}},
    {{0x1.e36528ac848dap-3, -0x1.240b73f3963fep-60}, {0x1.f188929693ef2p-1, -0x1.81f656ea94ccfp-55}},
    {{0x1.eb2a57f8ae5a3p-3, -0x1.0be06af572cebp-57}, {0x1.f10ec09c5873bp-1, 0x1.d9072762c1283p-55}},
    {{0x1.f2ed9c1aa91c4p-3, -0x1.6142de810c2b7p-57}, {0x1.f092fd9385c7ep-1, 0x1.750563a9bed86p-59}},
    {{0x1.faaeed4f31577p-3, -0x1.15d88508e32b8p-57}, {0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55}},
    {{0x1.013721ea7b3e5p-2, 0x1.10fa1d5106315p-56}, {0x1.ef95a647176b9p-1, -0x1.a2aefc066f251p-55}},
    {{0x1.0515cbf65155cp-2, -0x1.9b8c29dfd8ec7p-56}, {0x1.ef141300d2f26p-1, -0x1.2aa1b08ded372p-55}},
    {{0x1.08f370ec7138ap-2, -0x1.183d7d425e7ecp-57}, {0x1.ee9090a6a4ba0p-1, 0x1.48d59a9171632p-55}},
    {{0x1.0cd00cef36436p-2, -0x1.9fb0a0c93e2b4p-56}, {0x1.ee0b1fbc0f11cp-1, -0x1.bfd2380bbc3b1p-59}},
    {{0x1.10ab9c2204c59p-2, -0x1.843c6295a07bfp-56}, {0x1.ed83c0c682d90p-1, 0x1.8605a9115beaep-57}},
    {{0x1.14861aa94ddebp-2, -0x1.be881b5b615a4p-57}, {0x1.ecfa744d5efa1p-1, -0x1.56d0a4af541d0p-58}},
    {{0x1.185f84aa9359bp-2, -0x1.5486ede74dbb2p-57}, {0x1.ec6f3ad9efe2ap-1, -0x1.0bc0bfbb6aeaap-55}},
    {{0x1.1c37d64c6b876p-2, 0x1.46076fe0dcff4p-56}, {0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55}},
    {{0x1.200f0bb685180p-2, 0x1.31bdc968ef588p-57}, {0x1.eb53033302187p-1, -0x1.40e3e817e1641p-56}},
    {{0x1.23e52111aaf36p-2, -0x1.4f080334eff18p-56}, {0x1.eac2061bbaf4fp-1, 0x1.2c1d53e94658dp-57}},
    {{0x1.27ba1287c8102p-2, -0x1.0fb418a5581b0p-59}, {0x1.ea2f1e42969b4p-1, -0x1.bd66b6627d017p-55}},
    {{0x1.2b8ddc43eb49fp-2, 0x1.1553899f2d807p-57}, {0x1.e99a4c3a7cd83p-1, -0x1.2264b1bc53ce8p-55}},
    {{0x1.2f607a724b365p-2, 0x1.70f6b47bd3fc4p-56}, {0x1.e90390983fa78p-1, -0x1.28954c7f8dd8fp-55}},
    {{0x1.3331e94049f87p-2, 0x1.e0cb6b40c302cp-56}, {0x1.e86aebf29a9edp-1, 0x1.9397afdbb58a7p-55}},
    {{0x1.370224dc7913dp-2, -0x1.badca2c0c47d0p-57}, {0x1.e7d05ee232573p-1, -0x1.c4621b65d22fbp-55}},
    {{0x1.3ad129769d3d8p-2, 0x1.03d550487839ap-63}, {0x1.e733ea0193d40p-1, -0x1.6428b3546ce13p-55}},
    {{0x1.3e9ef33fb22cbp-2, -0x1.cd85ab33f11b4p-58}, {0x1.e6958ded33e8ep-1, -0x1.a2d4a62b00c99p-59}},
    {{0x1.426b7e69ee697p-2, -0x1.f09c75705c59fp-56}, {0x1.e5f54b436e9d0p-1, 0x1.7eb0fd02fc8bcp-55}},
    {{0x1.4636c728c71a8p-2, -0x1.3e9c8df9261a7p-57}, {0x1.e55322a4868cep-1, -0x1.ff59bf4b08084p-55}},
    {{0x1.4a00c9b0f3d20p-2, 0x1.823ba6bb08eadp-56}, {0x1.e4af14b2a449cp-1, -0x1.68ca02e8a6833p-55}},
    {{0x1.4dc982387258bp-2, -0x1.57b6fc37e14d8p-56}, {0x1.e4092211d5b7ep-1, 0x1.bc7573acc79e9p-56}},
    {{0x1.5190ecf68a77ap-2, 0x1.b357155eef0f3p-56}, {0x1.e3614b680d6a5p-1, -0x1.27793aa015237p-56}},
    {{0x1.55570623d1c18p-2, 0x1.4cdaa70975dbep-59}, {0x1.e2b7915d21fccp-1, 0x1.3149be81a8fd3p-55}},
    {{0x1.591bc9fa2f597p-2, 0x1.7c74bac3fe0cbp-57}, {0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58}},
    {{0x1.5cdf34b4dfb98p-2, 0x1.7458b493a1d20p-56}, {0x1.e15e75ccac6c3p-1, 0x1.3261811c2a8d6p-55}},
    {{0x1.60a1429078775p-2, 0x1.b1fd80ba89133p-58}, {0x1.e0af15a03dbcep-1, 0x1.fe8e702771ae6p-58}},
    {{0x1.6461efcaec077p-2, -0x1.94dc7178bd734p-56}, {0x1.dffdd4c4e17bep-1, 0x1.51415af290396p-55}},
    {{0x1.682138a38d7f7p-2, -0x1.d889202444aadp-56}, {0x1.df4ab3ebd875ep-1, -0x1.e2d8a7e6736c4p-55}},
    {{0x1.6bdf195b1456ap-2, -0x1.1c05d4d4179b8p-57}, {0x1.de95b3c84374dp-1, 0x1.8b4bf71c7de42p-55}},
    {{0x1.6f9b8e33a0255p-2, 0x1.42bc14ee9da0dp-56}, {0x1.ddded50f228d6p-1, -0x1.e80c8d42ba2bfp-57}},
    {{0x1.73569370bc62bp-2, 0x1.bf3442bdd527ep-56}, {0x1.dd26187754695p-1, 0x1.f16517d83bbcap-56}},
    {{0x1.7710255764214p-2, -0x1.6ead7314bb6cep-57}, {0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58}},
    {{0x1.7ac8402e05c9bp-2, 0x1.a39e39ea9f25cp-56}, {0x1.dbaf08907fb2fp-1, 0x1.9a5395924f2ffp-55}},
    {{0x1.7e7ee03c86d4ep-2, -0x1.b63bcdabf5af2p-56}, {0x1.daf0b6b888e83p-1, 0x1.a249e2b5e5ceap-55}},
    {{0x1.823401cc47836p-2, -0x1.08091b8d964c7p-56}, {0x1.da3089f002f90p-1, -0x1.15b9a62d60141p-55}},
    {{0x1.85e7a12826949p-2, 0x1.8a40e9b5face0p-56}, {0x1.d96e82f71a9dcp-1, 0x1.ff61bd5d2039dp-55}},
    {{0x1.8999ba9c84fbap-2, 0x1.c1fef1753c7bfp-59}, {0x1.d8aaa28fd6bf6p-1, -0x1.d74eb5f28a765p-55}},
    {{0x1.8d4a4a774992fp-2, 0x1.44a02ea766326p-56}, {0x1.d7e4e97e17b4ap-1, -0x1.3b770352bed94p-57}},
    {{0x1.90f94d07e4ce8p-2, 0x1.32c8fb2f2ea25p-56}, {0x1.d71d5887967eep-1, -0x1.516e003d9dd64p-58}},
    {{0x1.94a6be9f546c5p-2, -0x1.69ce13e683f58p-56}, {0x1.d653f073e4040p-1, -0x1.76236434bec37p-55}},
    {{0x1.98529b9027235p-2, -0x1.70c0c231d4808p-56}, {0x1.d588b20c6846ep-1, -0x1.bef54b0f32a77p-55}},
    {{0x1.9bfce02e80510p-2, 0x1.09e39a320b0a4p-56}, {0x1.d4bb9e1c619e0p-1, 0x1.f34bb77858f61p-55}},
    {{0x1.9fa588d01ba55p-2, -0x1.6aa35ae5de16ap-59}, {0x1.d3ecb570e3e87p-1, 0x1.8b4d9843b2bf5p-55}},
    {{0x1.a34c91cc50ccap-2, -0x1.a310e3b50cecdp-58}, {0x1.d31bf8d8d7c06p-1, 0x1.e60dd3089cbddp-56}},
    {{0x1.a6f1f77c1718ap-2, 0x1.e7b0a3486494fp-56}, {0x1.d2496924f9ac7p-1, 0x1.f17673d6927ffp-55}},
    {{0x1.aa95b63a09277p-2, -0x1.6293eb13c0381p-57}, {0x1.d1750727d94f0p-1, 0x1.0d52b1ec1a48ep-55}},
    {{0x1.ae37ca626888ap-2, 0x1.2d294cf918262p-57}, {0x1.d09ed3b5d8937p-1, 0x1.a8d847bc2c5bbp-55}},
    {{0x1.b1d8305321617p-2, -0x1.ae242cb99f519p-56}, {0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55}},
    {{0x1.b576e46bce0e6p-2, 0x1.beb8a2f9cde89p-56}, {0x1.ceecfbcdd4213p-1, 0x1.b682a76d7e904p-60}},
    {{0x1.b913e30dbac43p-2, -0x1.e38ad2f6c3ff1p-56}, {0x1.ce115909a82e5p-1, 0x1.1f139bb31109ap-55}},
    {{0x1.bcaf289be92ddp-2, 0x1.8b06e5fb8daacp-56}, {0x1.cd33e83449b34p-1, 0x1.61068cd16da9fp-57}},
    {{0x1.c048b17b140a3p-2, 0x1.19fe6757e9fa7p-57}, {0x1.cc54aa2b2972ep-1, 0x1.4ee162ba83a98p-57}},
    {{0x1.c3e07a11b2c6ep-2, -0x1.76c26153de447p-57}, {0x1.cb739fcd8563cp-1, -0x1.7e793b55ea6a2p-55}},
    {{0x1.c7767ec7fd19ep-2, -0x1.eb14d1a3d5826p-58}, {0x1.ca90c9fc67d0bp-1, -0x1.46a81485e3462p-57}},
    {{0x1.cb0abc07ee997p-2, -0x1.2d6ebfce7c050p-56}, {0x1.c9ac299aa677fp-1, 0x1.7560844703578p-55}},
    {{0x1.ce9d2e3d4a51fp-2, -0x1.2fc8a12dae298p-57}, {0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56}},
    {{0x1.d22dd1d59e5a4p-2, -0x1.3a439e78d5440p-57}, {0x1.c7dd8cb9835c3p-1, -0x1.dd23c3aa785f7p-55}},
    {{0x1.d5bca34047661p-2, 0x1.28a44a75fc29cp-56}, {0x1.c6f39208be53bp-1, -0x1.741dbfbaadb42p-55}},
    {{0x1.d9499eee7456bp-2, 0x1.40792a7dee83dp-59}, {0x1.c607d0648d2c1p-1, -0x1.2169fa0e8ce47p-56}},
    {{0x1.dcd4c15329c9ap-2, 0x1.0d4c6e171fd9ap-56}, {0x1.c51a48b8b175ep-1, -0x1.1bbb43b9aa880p-57}},
    {{0x1.e05e06e345a5dp-2, 0x1.0f838535e3a93p-57}, {0x1.c42afbf2b2c93p-1, -0x1.f2a77b07f14e6p-57}},
    {{0x1.e3e56c1582a69p-2, -0x1.0a4821099f88fp-58}, {0x1.c339eb01ddd81p-1, -0x1.caaf5ee82c5c0p-55}},
    {{0x1.e76aed627be4ep-2, 0x1.8937d7fe3f57fp-56}, {0x1.c24716d7437f3p-1, -0x1.4874850e5d927p-56}},
    {{0x1.eaee8744b05f0p-2, -0x1.789b43c9b027dp-58}, {0x1.c1528065b7d50p-1, -0x1.892111312e828p-55}},
    {{0x1.ee703638867dap-2, -0x1.3872f1aaf5cbdp-56}, {0x1.c05c28a1d1369p-1, 0x1.f9a1ac93aee95p-55}},
    {{0x1.f1eff6bc4f97bp-2, 0x1.17212f8a7525cp-56}, {0x1.bf641081e7536p-1, 0x1.b7bd71628a9a1p-55}},
    {{0x1.f56dc5504b742p-2, 0x1.a18434fc65e81p-56}, {0x1.be6a38fe1236ap-1, 0x1.fdab7587b02acp-56}},
    {{0x1.f8e99e76abc97p-2, 0x1.9d950af2d00a3p-58}, {0x1.bd6ea310294f5p-1, 0x1.31bbcc88c109dp-56}},
    {{0x1.fc637eb397bb8p-2, 0x1.d8f507b2ea243p-56}, {0x1.bc714fb3c2766p-1, 0x1.eb19c8a06c310p-56}},
    {{0x1.ffdb628d2f57ap-2, 0x1.f4a992e905b6ap-57}, {0x1.bb723fe630f32p-1, 0x1.72bd2452d0a39p-56}},
    {{0x1.01a8a345c7871p-1, 0x1.a6deb08435ee0p-55}, {0x1.ba7174a6847dep-1, -0x1.defb28953f677p-60}},
    {{0x1.0362939c69955p-1, -0x1.2d8cd78397b01p-55}, {0x1.b96eeef58840ep-1, 0x1.45a3cc78fade0p-58}},
    {{0x1.051b80908da4ap-1, 0x1.f7686b96f8f0ep-57}, {0x1.b86aafd5c1d79p-1, 0x1.a6cc07549db15p-55}},
    {{0x1.06d3686946e5bp-1, 0x1.3f5ae4538ff1bp-55}, {0x1.b764b84b704c2p-1, -0x1.f5848c21b389bp-55}},
    {{0x1.088a496eada47p-1, 0x1.e07780127666dp-56}, {0x1.b65d095c8b12ep-1, 0x1.1d33cb4db26bdp-56}},
    {{0x1.0a4021e9e1001p-1, -0x1.6f643a13914f6p-55}, {0x1.b553a410c104ep-1, 0x1.8ff7947027a15p-58}},
    {{0x1.0bf4f02508a1cp-1, 0x1.da0ced695fe43p-57}, {0x1.b44889717757cp-1, 0x1.b17c0070c2815p-61}},
    {{0x1.0da8b26b5672ep-1, -0x1.a58def0bee909p-55}, {0x1.b33bba89c8948p-1, 0x1.ea6a51d1f6ca9p-55}},
    {{0x1.0f5b670908515p-1, 0x1.a7ed13e5fbb05p-56}, {0x1.b22d3866838c8p-1, -0x1.6e9a5f4ff5b7dp-59}},
    {{0x1.110d0c4b69c3bp-1, 0x1.d918998809981p-55}, {0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56}},
    {{0x1.12bda080d5abcp-1, 0x1.d3a97fee7e959p-55}, {0x1.b00b1ea8f10dep-1, -0x1.958d71955fb3fp-55}},
    {{0x1.146d21f8b7f82p-1, 0x1.bf9535e2739a8p-56}, {0x1.aef78930bd275p-1, -0x1.f836279746f94p-56}},
    {{0x1.161b8f038f54ep-1, -0x1.c5ee5cde48178p-58}, {0x1.ade244c123f9fp-1, 0x1.8d3fc4dfa0f9cp-55}},
    {{0x1.17c8e5f2eedb0p-1, 0x1.35e57102e2488p-57}, {0x1.accb526f69de5p-1, 0x1.8fb6a8dd6b6ccp-55}},
    {{0x1.197525197fbefp-1, 0x1.810a2d8e3468ap-57}, {0x1.abb2b352810eep-1, 0x1.db59f6f843f91p-55}},
    {{0x1.1b204acb02fddp-1, -0x1.f190c70cbb5fep-58}, {0x1.aa98688308913p-1, -0x1.b83d607cd5072p-63}},
    {{0x1.1cca555c5309bp-1, -0x1.fc53db3120a83p-58}, {0x1.a97c731b4b1d2p-1, 0x1.1245d6144e0cdp-56}},
    {{0x1.1e7343236574cp-1, 0x1.22a3fa4f41d5ap-56}, {0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57}},
    {{0x1.201b12774c9b6p-1, -0x1.d31fe293d1034p-59}, {0x1.a73f8cf4800e8p-1, -0x1.c372ed4bdefbfp-57}},
    {{0x1.21c1c1b0394cfp-1, 0x1.e5b324b23aa31p-58}, {0x1.a61e9e72586afp-1, 0x1.58330e2fd453fp-55}},
    {{0x1.23674f277c73cp-1, 0x1.87167f61285ffp-56}, {0x1.a4fc09d1b5825p-1, -0x1.4cce741fb33a5p-55}},
    {{0x1.250bb93788bbbp-1, 0x1.ea3d02457bccep-56}, {0x1.a3d7d0352bdcfp-1, -0x1.68dbaeca19669p-55}},
    {{0x1.26aefe3bf437cp-1, -0x1.657b40100c3a6p-60}, {0x1.a2b1f2c0f4ff0p-1, 0x1.c9fe748eedc9cp-56}},
    {{0x1.28511c917a067p-1, -0x1.01df1d9a16b70p-55}, {0x1.a18a729aee445p-1, 0x1.95e25736c0357p-60}},
    {{0x1.29f21295fbf51p-1, -0x1.6bd333b0b0cbbp-55}, {0x1.a06150ea97ba3p-1, 0x1.bc4a6cdcbf214p-55}},
    {{0x1.2b91dea88421ep-1, -0x1.fa371db216ab0p-55}, {0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55}},
    {{0x1.2d307f29469cfp-1, 0x1.ba5fe5f921e0bp-56}, {0x1.9e0a2d9121f73p-1, -0x1.5e7ba2bd64f0ap-56}},
    {{0x1.2ecdf279a3082p-1, 0x1.d3557e0e7e37ep-55}, {0x1.9cdc2e3f25e5cp-1, 0x1.3f99112993f62p-55}},
    {{0x1.306a36fc26359p-1, -0x1.21305ba6473abp-55}, {0x1.9bac92111dfcep-1, 0x1.0ce9c6f353e9ap-55}},
    {{0x1.32054b148bc4fp-1, 0x1.f6b42095a135bp-55}, {0x1.9a7b5a36a6514p-1, 0x1.722cfcc9fa7a9p-55}},
    {{0x1.339f2d27bfc05p-1, -0x1.ddf4717254e6fp-55}, {0x1.994887e0f6a3fp-1, 0x1.0be6cea471d02p-56}},
    {{0x1.3537db9be0367p-1, 0x1.b327e7af040f0p-57}, {0x1.98141c42e1310p-1, 0x1.d1ff80488f08dp-55}},
    {{0x1.36cf54d83ed56p-1, 0x1.6e1f20c8b5b7dp-57}, {0x1.96de1890d17cep-1, 0x1.caa25dc8e6991p-55}},
    {{0x1.386597456282bp-1, -0x1.10fada93b07a8p-56}, {0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55}},
    {{0x1.39faa14d08f31p-1, -0x1.cd164b88ce902p-57}, {0x1.946d4dca688fcp-1, 0x1.02c6f2978af1dp-55}},
    {{0x1.3b8e715a2840ap-1, -0x1.97653a7d2f07ap-56}, {0x1.93328926d9e92p-1, -0x1.bb77003600cdap-55}},
    {{0x1.3d2105d8f07fep-1, 0x1.1602a42d4b3d4p-57}, {0x1.91f63150e3b52p-1, -0x1.80bd33fb3df2ep-57}},
    {{0x1.3eb25d36cd53ap-1, -0x1.be570e1570fc0p-58}, {0x1.90b84784ddaf7p-1, -0x1.0feb10ab93b87p-56}},
    {{0x1.404275e2677f7p-1, -0x1.f859aade89fd2p-56}, {0x1.8f78cd00b1899p-1, -0x1.d5d3da9ac3dd3p-58}},
    {{0x1.41d14e4ba6790p-1, 0x1.4608fd287ecf5p-55}, {0x1.8e37c303d9ad1p-1, -0x1.463a4b53d4bf8p-57}},
    {{0x1.435ee4e3b1f86p-1, 0x1.fd05667361565p-55}, {0x1.8cf52acf5ffc0p-1, 0x1.eb45b71ac7cc5p-56}},
    {{0x1.44eb381cf386bp-1, -0x1.3ed6c1e6a5505p-55}, {0x1.8bb105a5dc900p-1, 0x1.863e03e9474c1p-55}},
    {{0x1.4676466b180b9p-1, 0x1.d4f2a623cabd3p-56}, {0x1.8a6b54cb74779p-1, 0x1.754938eccac38p-55}},
    {{0x1.48000e431159fp-1, -0x1.b194a7463ed10p-55}, {0x1.89241985d871fp-1, 0x1.c48d9c413ed84p-55}},
    {{0x1.49888e1b17ba8p-1, 0x1.85f236b9ef692p-56}, {0x1.87db551c43a98p-1, 0x1.cc790421e159ap-58}},
    {{0x1.4b0fc46aab761p-1, 0x1.0da05738cc59cp-61}, {0x1.869108d77a6c6p-1, 0x1.338ffe2bfe9ddp-56}},
    {{0x1.4c95afaa965d9p-1, 0x1.99f87b905eef7p-55}, {0x1.85453601c8e3ep-1, -0x1.8826853e7560ap-57}},
    {{0x1.4e1a4e54ed51bp-1, -0x1.a492f89b7c76ap-55}, {0x1.83f7dde701ca0p-1, -0x1.152cf609bc6e8p-59}},
    {{0x1.4f9d9ee511c85p-1, 0x1.2ed6c74c625f7p-55}, {0x1.82a901d47d1dcp-1, 0x1.7cbb4128c4c1ep-55}},
    {{0x1.511f9fd7b351cp-1, -0x1.5c0e861c48831p-55}, {0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57}},
    {{0x1.52a04faad11b6p-1, 0x1.07d7bd78bcb9cp-55}, {0x1.8006c3052d917p-1, 0x1.aa8fb560a8d95p-55}},
    {{0x1.541facddbb724p-1, 0x1.232c28520d391p-56}, {0x1.7eb362eaa1488p-1, 0x1.a1d65a4a5959fp-58}},
    {{0x1.559db5f115436p-1, -0x1.7229f7edd6050p-56}, {0x1.7d5e841cd1f93p-1, 0x1.ba5492fa6d189p-58}},
    {{0x1.571a6966d59b3p-1, 0x1.c843b4d0fb197p-58}, {0x1.7c0827f09e54fp-1, -0x1.c73d6d72aee68p-57}},
    {{0x1.5895c5c24923bp-1, 0x1.b97f22c957c4fp-55}, {0x1.7ab04fbc626b6p-1, 0x1.36a41f9c8150ap-55}},
    {{0x1.5a0fc98813a12p-1, -0x1.d82e2b7d4227bp-55}, {0x1.7956fcd7f6543p-1, -0x1.ab276e9d45ae4p-55}},
    {{0x1.5b88733e316d1p-1, -0x1.077c33cd5e751p-55}, {0x1.77fc309cacd6ep-1, 0x1.a61550088db65p-58}},
    {{0x1.5cffc16bf8f0dp-1, 0x1.96cb370eb578ap-55}, {0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57}},
    {{0x1.5e75b29a1c1dfp-1, 0x1.c266e6544ba29p-55}, {0x1.7542318e2a1fap-1, 0x1.da5b28e9eb3b9p-55}},
    {{0x1.5fea4552a9e57p-1, 0x1.0b6cef7ee20b7p-55}, {0x1.73e30174efba1p-1, -0x1.5d3ae3d94ad5fp-57}},
    {{0x1.615d78210faddp-1, -0x1.e3827d0c03315p-56}, {0x1.72825d78d2dd2p-1, -0x1.5c7ee90b400a9p-55}},
    {{0x1.62cf49921ac79p-1, -0x1.edd9855b6241ap-55}, {0x1.712046fa77678p-1, 0x1.425b0a5029c81p-55}},
    {{0x1.643fb833f9e07p-1, -0x1.4a1c5cd0442cdp-57}, {0x1.6fbcbf5bf3ba2p-1, 0x1.eaec3811b3b5dp-55}},
    {{0x1.65aec2963e755p-1, 0x1.126f96b71053cp-55}, {0x1.6e57c800cf55ep-1, 0x1.60286dedbd0a6p-55}},
    {{0x1.671c6749de429p-1, -0x1.57b95de1e1fdfp-55}, {0x1.6cf1624e01782p-1, 0x1.d2f32a51e82e8p-56}},
    {{0x1.6888a4e134b2fp-1, -0x1.6b7d37644d5e6p-55}, {0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56}},
    {{0x1.69f379f0044d7p-1, 0x1.d89d29f8584f8p-55}, {0x1.6a20517c6c950p-1, 0x1.a6fd059b9724cp-55}},
    {{0x1.6b5ce50b7821ap-1, -0x1.5d5158f702e0fp-57}, {0x1.68b5a92eb6253p-1, -0x1.9a91ad985f89cp-55}},
};

// Used by both atanUnit and atan2Fast. Entry 0 is exactly zero, so for quotients below 1/256 the
// result is the series alone and keeps its accuracy relative to a tiny quotient. With a nonzero
// rounding error in that entry, small angles would be swamped by it.
constexpr DD kAtanTable[kAtanEntries] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.fffd555bbba97p-8, 0x1.68062351fbbe6p-63},
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff50p-61},
    {0x1.7fee0184a5c36p-6, -0x1.43189fc0a354bp-60},
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60},
    {0x1.3fd65f169c9d9p-5, 0x1.7230a716461b5p-61},
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63},
    {0x1.bf8ddf139c444p-5, -0x1.89fe34b2a7fa8p-59},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.1f86dbf082d59p-4, -0x1.095dc7732ef81p-59},
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58},
    {0x1.5f2324fd2d7b2p-4, 0x1.8a8da4401318ep-58},
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58},
    {0x1.9e94153cfdcf1p-4, 0x1.a332e1d69c47ep-58},
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58},
    {0x1.ddd21701eba6ep-4, 0x1.94effcd76fe58p-58},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.0e6adccf40882p-3, -0x1.d71a31bb98d0dp-57},
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59},
    {0x1.2dcbdb2fba1ffp-3, 0x1.8f28705561534p-58},
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},
    {0x1.4d087a9da4f17p-3, 0x1.1f323f1adf158p-57},
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58},
    {0x1.6c1d4898933d9p-3, -0x1.2954a7603c427p-58},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.8b06ee2879c29p-3, -0x1.118cd30308c4fp-57},
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59},
    {0x1.a9c231b403279p-3, 0x1.0e8bbe89cca85p-57},
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},
    {0x1.c84bf8a742e6ep-3, -0x1.95bdd0682ea26p-58},
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57},
    {0x1.e6a148e96ec4dp-3, 0x1.866b22029f765p-57},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.025fa510665b6p-2, -0x1.672df6832fa48p-56},
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56},
    {0x1.1151a362431cap-2, -0x1.4dc8dc9077b9fp-56},
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},
    {0x1.2025567e47c96p-2, -0x1.1832328f4290ep-57},
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56},
    {0x1.2ed987a823cfep-2, 0x1.b91258ea012cap-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.3d6d129271134p-2, 0x1.137ca41cc958ap-56},
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56},
    {0x1.4bdee586890e7p-2, -0x1.e4dc77c22a757p-57},
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57},
    {0x1.5a2e0175e0f4ep-2, 0x1.13b7a8f82e457p-56},
    {0x1.614840309cfe2p-2, -0x1.a725715711f00p-56},
    {0x1.685979f5fa6fep-2, -0x1.257814d1ada9cp-59},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.7660752817502p-2, -0x1.dd11791cc7600p-59},
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56},
    {0x1.84422b8df95d7p-2, 0x1.d76a0299b41b6p-56},
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},
    {0x1.91fde7cd0c662p-2, 0x1.1074188054b53p-56},
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56},
    {0x1.9f93066168002p-2, -0x1.c827047c9439ap-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.ad00f5422058bp-2, 0x1.fc4c33891d2e8p-56},
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca5040p-56},
    {0x1.ba473378624a5p-2, 0x1.519a1b46e4affp-56},
    {0x1.c0db4c94ec9f0p-2, -0x1.cc1ce70934c34p-56},
    {0x1.c76550aad71f9p-2, -0x1.74b8bff7043e4p-56},
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56},
    {0x1.d45aec9ec862bp-2, 0x1.89421163ef92dp-57},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.e127b6b0744b0p-2, -0x1.2b0986398d4abp-58},
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56},
    {0x1.edcb6d43f8435p-2, -0x1.fc976330884e4p-58},
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57},
    {0x1.fa45dd3029259p-2, -0x1.ca563dc28d8b5p-56},
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55},
    {0x1.034b709250488p-1, 0x1.8f9b38d855410p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.095f30861a590p-1, -0x1.121b20a15a9f3p-56},
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58},
    {0x1.0f5e28b67e295p-1, 0x1.311b17ec990d0p-65},
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58},
    {0x1.154859637646ap-1, -0x1.4ba7c548bf3c3p-55},
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},
    {0x1.1b1dc87904285p-1, -0x1.21e8c8aef8f29p-57},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.20de813e823b2p-1, -0x1.791d753ebb744p-55},
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57},
    {0x1.268a940696da6p-1, 0x1.d1348a04c73ccp-58},
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56},
    {0x1.2c2215e024466p-1, -0x1.4b810da3a4be1p-59},
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},
    {0x1.31a52048874bep-1, 0x1.40cab87a7ac24p-55},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.3713d0df6c504p-1, -0x1.4f789e031606dp-58},
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55},
    {0x1.3c6e491c78dc5p-1, -0x1.e145094fd0ba7p-55},
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644f0p-56},
    {0x1.41b4ae06fea41p-1, 0x1.3d60a53277652p-57},
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56},
    {0x1.46e727efe4716p-1, -0x1.39b9b1b844cc9p-57},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.4c05e22de94e5p-1, -0x1.c0ac1f09f2edfp-55},
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55},
    {0x1.51110adc5ed81p-1, 0x1.23dcd6832a63ep-56},
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55},
    {0x1.5608d29c70c34p-1, 0x1.9939cf0de8088p-55},
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a950p-56},
    {0x1.5aed6c5909517p-1, 0x1.7312f714a9436p-55},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.5fbf0d0d5cc4ap-1, -0x1.b4cfd000b7158p-58},
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57},
    {0x1.647deb8e20b90p-1, -0x1.eca04023a51cfp-58},
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56},
    {0x1.692a40556fb6ap-1, 0x1.d94b95a8ea2ccp-55},
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55},
    {0x1.6dc44551553afp-1, -0x1.bf8863573828ep-58},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.724c35b4fae7bp-1, 0x1.948b32db3499bp-58},
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59},
    {0x1.76c24dcc6c6c0p-1, 0x1.1952551adc83dp-55},
    {0x1.78f6bbd5d315ep-1, 0x1.406a089803740p-55},
    {0x1.7b26cad2e50fep-1, -0x1.ce80df30411fbp-55},
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},
    {0x1.7f79eacb97898p-1, 0x1.fd5ca80ead221p-55},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.83bbec5cdee22p-1, 0x1.3107104ffc6c3p-57},
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57},
    {0x1.87ed0eadc5a2ap-1, 0x1.0af5ad957f4bcp-56},
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55},
    {0x1.8c0d9145cf49dp-1, 0x1.bea4076dc4333p-55},
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56},
    {0x1.901db3eeef187p-1, 0x1.68665e5603c8fp-55},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// All entries lie in [1, 2), so an entry is always much larger than its product with the reduced
// argument, which is below 0.011. Entry 0 is exactly 1, which leaves arguments near a multiple of
// ln 2 without any table error.
constexpr DD kExp2Table[kExp2Entries] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.02c9a3e778061p+0, -0x1.19083535b085dp-56},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0874518759bc8p+0, 0x1.186be4bb284ffp-57},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.0e3ec32d3d1a2p+0, 0x1.03a1727c57b53p-59},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.1429aaea92de0p+0, -0x1.32fbf9af1369ep-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1a35beb6fcb75p+0, 0x1.e5b4c7b4968e4p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2063b88628cd6p+0, 0x1.dc775814a8495p-55},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.26b4565e27cddp+0, 0x1.2bd339940e9d9p-55},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.2d285a6e4030bp+0, 0x1.0024754db41d5p-54},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.33c08b26416ffp+0, 0x1.32721843659a6p-54},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3a7db34e59ff7p+0, -0x1.5e436d661f5e3p-56},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.4160a21f72e2ap+0, -0x1.ef3691c309278p-58},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
    {0x1.486a2b5c13cd0p+0, 0x1.3c1a3b69062f0p-56},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.4f9b2769d2ca7p+0, -0x1.4b309d25957e3p-54},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.56f4736b527dap+0, 0x1.9bb2c011d93adp-54},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.5e76f15ad2148p+0, 0x1.ba6f93080e65ep-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6623882552225p+0, -0x1.bb60987591c34p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.6dfb23c651a2fp+0, -0x1.bbe3a683c88abp-57},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.75feb564267c9p+0, -0x1.0245957316dd3p-54},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.7e2f336cf4e62p+0, 0x1.05d02ba15797ep-56},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.868d99b4492edp+0, -0x1.fc6f89bd4f6bap-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.8f1ae99157736p+0, 0x1.5cc13a2e3976cp-55},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.97d829fde4e50p+0, -0x1.d185b7c1b85d1p-54},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a0c667b5de565p+0, -0x1.359495d1cd533p-54},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.a9e6b5579fdbfp+0, 0x1.0fac90ef7fd31p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b33a2b84f15fbp+0, -0x1.2805e3084d708p-57},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.bcc1e904bc1d2p+0, 0x1.23dd07a2d9e84p-55},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.c67f12e57d14bp+0, 0x1.2884dff483cadp-54},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d072d4a07897cp+0, -0x1.cbc3743797a9cp-54},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.da9e603db3285p+0, 0x1.c2300696db532p-54},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.e502ee78b3ff6p+0, 0x1.39e8980a9cc8fp-55},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.efa1bee615a27p+0, 0x1.dc7f486a4b6b0p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54},
    {0x1.fa7c1819e90d8p+0, 0x1.74853f3a5931ep-55},
};

// 2/pi in 32-bit words, most significant first: 1280 bits, enough for the
// largest double exponent plus a 256-bit window.
constexpr std::uint32_t kTwoOverPiWords[40] = {
    0xa2f9836e, 0x4e441529, 0xfc2757d1, 0xf534ddc0, 0xdb629599, 0x3c439041,
    0xfe5163ab, 0xdebbc561, 0xb7246e3a, 0x424dd2e0, 0x06492eea, 0x09d1921c,
    0xfe1deb1c, 0xb129a73e, 0xe88235f5, 0x2ebb4484, 0xe99c7026, 0xb45f7e41,
    0x3991d639, 0x835339f4, 0x9c845f8b, 0xbdf9283b, 0x1ff897ff, 0xde05980f,
    0xef2f118b, 0x5a0a6d1f, 0x6d367ecf, 0x27cb09b7, 0x4f463f66, 0x9e5fea2d,
    0x7527bac7, 0xebe5f17b, 0x3d0739f7, 0x8a5292ea, 0x6bfb5fb1, 0x1f8d5d08,
    0x56033046, 0xfc7b6bab, 0xf0cfbc20, 0x9af4361d};

// Reduction for |x| >= 2^20 (Payne-Hanek): x = M 2^E with M an integer below
// 2^53; of M * 2/pi only a window of 256 bits matters, the words above it
// giving multiples of 4 and the words below it less than 2^-160.
DD reduceLarge(double x, int& quadrant) {
    // The sign is set aside here and put back at the end: the work is done on |x|. The masks below
    // drop the sign bit from both exponent and significand. x must be finite and normal, since the
    // implicit leading bit is added unconditionally.
    const bool negative = x < 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    // 1075 is the exponent bias 1023 plus the 52 fraction bits, which makes m a whole number. At x
    // = 2^20 the stored exponent is 1043 and e is -32, the smallest value that the sizes below
    // allow for.
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;  // x = m 2^e, e >= -32
    const std::uint64_t m = (bits & 0xfffffffffffffULL) | 0x10000000000000ULL;
    // A bit in one of the skipped words weighs at least 2^(-32 first), and times 2^e that is a
    // multiple of 4, that is, of a full turn. For e = 100, first is 3 and the skipped part is a
    // multiple of 2^4. For the largest double e is 971, first is 30 and the window ends at word
    // 37, inside the 40 words.
    const int first = e >= 2 ? (e - 2) / 32 : 0;  // words before it give multiples of 4
    constexpr int kWords = 8;
    // A 256-bit window times a 53-bit integer needs 309 bits, so ten 32-bit limbs hold the whole
    // product and no carry can leave the array. It must start at zero because the first pass
    // already adds to it.
    std::uint32_t p[kWords + 2] = {};  // m times the window, least significant limb first
    // m is cut into 32-bit halves so that each limb product fits in 64 bits. The upper half stays
    // below 2^21.
    const std::uint64_t mLimb[2] = {m & 0xffffffffULL, m >> 32};
    for (int k = 0; k < 2; ++k) {
        std::uint64_t carry = 0;
        for (int i = 0; i < kWords; ++i) {
            // The words are stored most significant first and the product least significant first,
            // so the window is read backwards: i = 0 takes its last word.
            const std::uint64_t w = kTwoOverPiWords[first + kWords - 1 - i];
            // This sum cannot overflow: with each 32-bit quantity at its maximum M = 2^32 - 1 it
            // is M + M^2 + M = 2^64 - 1, exactly the largest 64-bit value. The upper half becomes
            // the carry for the next limb.
            const std::uint64_t t = p[i + k] + w * mLimb[k] + carry;
            p[i + k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        // Assigning rather than adding is right, because this limb has not been touched yet. The
        // first pass writes limb 8, the second adds to it in its last step and then writes limb 9.
        p[kWords + k] = static_cast<std::uint32_t>(carry);
    }
    // The binary point of x 2/pi lies s bits above the bottom of p.
    const int s = 32 * (first + kWords) - e;
    // The window counts in units of 2^(-32 (first + 8)) and x in units of 2^e, which gives s. For
    // e >= 2 it lies between 223 and 254, and for e from 1 down to -32 between 255 and 288. Bit s
    // + 1 is therefore within the 320 bits of p, and at least 223 bits of fraction remain to
    // absorb the leading zeros of an x close to a multiple of pi/2.
    const auto bit = [&](int n) { return (p[n / 32] >> (n % 32)) & 1u; };
    // The two bits just above the binary point are the number of quarter turns modulo 4. Higher
    // bits count full turns and are ignored.
    int q = static_cast<int>(bit(s) | (bit(s + 1) << 1));
    DD f = {0.0, 0.0};
    // The limbs are added from the least significant up, so small contributions are gathered
    // before large ones arrive. If the top limbs of the fraction are zero, the lower ones still
    // supply a full double-double of significant bits.
    for (int i = 0; 32 * i < s; ++i) {
        std::uint32_t limb = p[i];
        // The limb that contains the binary point also holds quarter-turn bits, which must not
        // enter the fraction. For s = 254, limb 7 covers bits 224 to 255 and is masked to its low
        // 30. The loop condition together with this test keeps the shift between 1 and 31, so it
        // is well defined.
        if (32 * i + 32 > s) limb &= (1u << (s - 32 * i)) - 1u;
        // A 32-bit integer times a power of two is exact, so the only rounding in this loop is
        // that of the double-double sum.
        f = add(f, limb * powerOfTwo(32 * i - s));
    }
    // The fraction is moved from [0, 1) to within a half of zero, and the quarter count rises to
    // match: 1.75 quarter turns become 2 turns minus 0.25. Testing the low part matters when hi is
    // exactly 0.5, because a negative lo means the value is still below the half.
    if (f.hi > 0.5 || (f.hi == 0.5 && f.lo >= 0.0)) {
        f = add(f, -1.0);
        ++q;
    }
    // The fraction counts quarter turns, so multiplying by pi/2 gives radians, at most pi/4 in
    // size. The product keeps the relative accuracy of f, also when f is tiny.
    DD r = mul(f, kHalfPi);
    // If |x| = q pi/2 + r then x = -q pi/2 - r, so the remainder and the count change sign
    // together.
    if (negative) {
        r = neg(r);
        q = -q;
    }
    // For a negative count the low two bits are still the right residue: -1 & 3 is 3, and three
    // quarter turns forward equal one back.
    quadrant = q & 3;
    return r;
}

// sin(r + q pi/2) for |r| <= pi/4 plus a little, by the nearest table point
// a = i/256 and u = r - a, |u| <= 1/512. With (A, B) = (sin a, cos a) for
// even q and (cos a, -sin a) for odd q,
//   sin(r + q pi/2) = +-(A + B u + A (cos u - 1) + B (sin u - u)),
// minus for q = 2, 3 modulo 4. cos u - 1 is -u^2/2 plus a tail below 2^-40
// and sin u - u is below 2^-20 of u, so both are good enough in plain double.
// The fast path makes only B u exact and sums the rest in double (an error
// below 2^-67.5 of the result); when that error could change the rounding,
// about one argument in 8000, the sum is formed again in double-double.
double sinQuadrant(DD r, int q) {
    // Signs and the choice of A and B by indexing, not branches: the show's
    // arguments change quadrant and sign unpredictably.
    constexpr double kSign[2] = {1.0, -1.0};
    // i runs from -202 to 202 for the remainders that the two reductions deliver. The table covers
    // non-negative angles, so the magnitude is the index and the sign is dealt with separately.
    const int i = static_cast<int>(nearestInteger(r.hi * 256.0));
    const int negative = i < 0;
    // Each entry pairs the sine and the cosine of the same angle. Only the sine needs the sign of
    // i, as the cosine is even.
    const DD* entry = kSinCosTable[negative ? -i : i];
    const double sign = kSign[negative];  // sin(-a) = -sin a
    const DD sc[2] = {{sign * entry[0].hi, sign * entry[0].lo}, entry[1]};
    // Only the two low bits of q are read in this function, so showCos may pass q + 1 = 4 and get
    // the behaviour of quadrant 0.
    const int odd = q & 1;
    const DD a = sc[odd];
    // In an odd quadrant the sought value is the cosine of r, whose expansion starts at cos a with
    // slope -sin a; in an even one it starts at sin a with slope cos a. Multiplying both parts by
    // 1 or -1 is exact, so this selection adds no error.
    const DD b = {kSign[odd] * sc[1 - odd].hi, kSign[odd] * sc[1 - odd].lo};
    // r.hi - i/256 is exact: the two are within a factor of two of each other.
    const double uh = r.hi - i * 0x1p-8, ul = r.lo;
    // z uses the high part of u alone. What the low part adds to u^2 and to the sine's cubic term
    // is put back by the first-order terms in the two tails.
    const double z = uh * uh;
    // The term -u^2/2 is left out on purpose. It is the largest of the correction terms, so the
    // fast path adds it separately and the slow path forms it in double-double, while this tail
    // serves both.
    const double cosTail = z * z * (1.0 / 24.0 - z * (1.0 / 720.0)) - uh * ul;  // cos u - 1 + u^2/2
    // sin u - u, with the first-order term of ul: up to 2^-49 for large k,
    // where u^2/2 ul is more than 2^-66 of a small result.
    const double sinTail = z * (uh * (-1.0 / 6.0 + z * (1.0 / 120.0 - z * (1.0 / 5040.0))) - 0.5 * ul);
    // Everything that is accurate enough in plain double is gathered once and reused by the slow
    // path, which then has only the leading terms to form again.
    const double small = a.hi * cosTail + b.hi * sinTail;
    const DD bu = twoProd(b.hi, uh);
    // The general twoSum is required: for i = 0 in an even quadrant A is zero and B u is the
    // larger term, so the quick version's condition could fail.
    const DD lead = twoSum(a.hi, bu.hi);
    // The small terms are combined with one another before they meet lead.lo, so their roundings
    // are relative to small numbers. b.hi * ul and b.lo * uh are the remaining cross terms of B u;
    // b.lo * ul is far below the error bound and is left out.
    const double lo = lead.lo + (a.lo + bu.lo + ((small - 0.5 * a.hi * z) + (b.hi * ul + b.lo * uh)));
    const double magnitude = lead.hi < 0.0 ? -lead.hi : lead.hi;
    double y;
    // The tolerance 2^-66 of the result is larger than the proven error 2^-67.5, which leaves room
    // for the roundings inside the test itself. On failure y is overwritten below, so the value
    // that the test stored is not used.
    if (!roundsSafely(lead.hi, lo, magnitude * 0x1p-66, y)) {
        const DD zz = twoProd(uh, uh);
        // Halving and changing the sign are exact, so the pair still equals minus half the exact
        // square of uh. The cross term with ul is already in the cosine tail.
        const DD halfZ = {-0.5 * zz.hi, -0.5 * zz.lo};  // -u^2/2, exact
        // twoSum(uh, ul) is more than a way to build a pair. ul can exceed half an ulp of uh, and
        // mul drops the product of low parts on the assumption that it does not. The terms are
        // then grouped as A + B u and the two smaller ones, so the large cancellation, if any,
        // happens in double-double.
        const DD v = add(add(a, mul(b, twoSum(uh, ul))), add(mul(a, halfZ), small));
        y = v.hi + v.lo;
    }
    // Two quarter turns reverse the sine, so bit 1 of q decides the sign. Applying it after
    // rounding is harmless, because rounding to nearest is symmetric about zero.
    return kSign[(q >> 1) & 1] * y;
}

// x = k pi/2 + r with |r| <= pi/4 (a little more from rounding k), r within
// 2^-80 of itself; k modulo 4 is returned in quadrant.
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 as four parts, the first three of 33 bits so k * part is exact for
// |k| < 2^20.
constexpr double kP1 = 0x1.921fb544p+0, kP2 = 0x1.0b4611a6p-34, kP3 = 0x1.3198a2ep-69,
                 kP4 = 0x1.b839a252049c1p-104;

// For x = 5, x times 2/pi is about 3.18, so k is 3, r is 5 - 4.7124 = 0.2876 and the quadrant is
// 3. sinQuadrant then returns -cos(0.2876) = -0.9589, which is sin 5. The parts of pi/2 are
// subtracted from the largest to the smallest, so each cancellation takes place before the finer
// part is needed.
DD reduceHalfPi(double x, int& quadrant) {
    // The rounded 2/pi makes k wrong by one at most for arguments very near an odd multiple of
    // pi/4. That does no harm to correctness: r is measured from the k actually chosen and only
    // comes out slightly larger than pi/4.
    const double k = nearestInteger(x * kTwoOverPi);
    // The mask on a two's complement integer gives the residue also for negative k: -1 becomes 3.
    quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
    // x - k P1 is exact: the two are within a factor of two of each other.
    DD r = twoSum(x - k * kP1, -(k * kP2));
    // The last two parts move r by less than 2^-48; added to r.lo in plain
    // double they leave an error below 2^-100, small beside any r above 2^-20.
    if (r.hi > 0x1p-20 || r.hi < -0x1p-20) return {r.hi, r.lo - (k * kP3 + k * kP4)};
    // Here x is within 2^-20 of a multiple of pi/2, so most of the leading bits have cancelled and
    // the third and fourth parts are no longer negligible beside r. Each is added with its
    // rounding error kept, which preserves the relative accuracy that a result near zero needs.
    r = add(r, -(k * kP3));
    return add(r, -(k * kP4));
}

// Two conditions fix this limit. It must not exceed 2^20 pi/2, about 1647099, or k would need more
// than 20 bits and k * kP1 would round; at 1.6e6, k is about 1018592, below 1048576. It must also
// be at least 2^20, because larger arguments go to reduceLarge, which relies on that lower bound.
constexpr double kCodyWaiteLimit = 1.6e6;  // below 2^20 pi/2

// Moderate arguments, |x| < 32768 (all the show passes): x = n pi/1024 + u,
// |u| <= pi/2048, and with j = n modulo 512 and the quadrant floor(n / 512),
//   sin x = +-(A + B u + A (cos u - 1) + B (sin u - u)),
// (A, B) = (sin, cos) of j pi/1024 in even quadrants and (cos, sin) of it in
// odd ones, where u changes sign; minus in the quadrants 2 and 3 modulo 4.
// One table of the quarter circle gives both. Each entry holds its value
// twice: as the double-double nearest to it (hi + lo), and as a leading part
// of 26 bits and the double nearest to the remainder (hi26 + rest, within
// 2^-79 of the value), so that B u needs no Dekker product: hi26 times the
// leading 27 bits of u is exact, and hi26 times the other bits of u and rest
// times u are below 2^-35, their rounding below 2^-88.
struct QuarterSine {
    // A table angle is used in two roles. As A it is the leading term and is read through hi and
    // lo; as B it multiplies u and is read through hi26 and rest, with hi for the smallest
    // product. hi26 is rounded to nearest, so rest may be negative. All four fields must be
    // changed together, since sinModerate mixes both forms of one function value.
    double hi, lo, hi26, rest;
};
// It must stay a power of two: sinModerate takes the index with a mask and the quadrant with a
// shift by 9, which is log2 of this number. The table has one entry more, because the mirrored
// index 512 - j reaches 512 when j is 0.
constexpr int kQuarterSteps = 512;
constexpr QuarterSine kQuarterSine[kQuarterSteps + 1] = {
    {0x0.0p+0, 0x0.0p+0, 0x0.0p+0, 0x0.0p+0},
    {0x1.921f8becca4bap-9, 0x1.2ba407bcab5b2p-63, 0x1.921f8c0000000p-9, -0x1.335b45b516fe1p-37},
    {0x1.921f0fe670071p-8, 0x1.ab967fe6b7a9bp-64, 0x1.921f100000000p-8, -0x1.98ff8ee546980p-36},
    {0x1.2d96b0e509703p-7, -0x1.1e9131ff52dc9p-63, 0x1.2d96b10000000p-7, -0x1.af68fd11e9132p-35},
    {0x1.921d1fcdec784p-7, 0x1.9878ebe836d9dp-61, 0x1.921d200000000p-7, -0x1.909c3dccf0e28p-34},
    {0x1.f6a296ab997cbp-7, -0x1.f2943d8fe7033p-61, 0x1.f6a2968000000p-7, 0x1.5ccbe541ad785p-34},
    {0x1.2d936bbe30efdp-6, 0x1.b5f91ee371d64p-61, 0x1.2d936b8000000p-6, 0x1.f1877e9b5f91fp-33},
    {0x1.5fd4d21fab226p-6, -0x1.0c0a91c37851cp-61, 0x1.5fd4d20000000p-6, 0x1.fab225de7eadcp-34},
    {0x1.92155f7a3667ep-6, -0x1.b1d63091a0130p-64, 0x1.92155f8000000p-6, -0x1.7266081b1d631p-36},
    {0x1.c454f4ce53b1dp-6, -0x1.d63d7fef0e36cp-60, 0x1.c454f50000000p-6, -0x1.8d6271bac7b00p-33},
    {0x1.f693731d1cf01p-6, -0x1.3fe9bc66286c7p-66, 0x1.f693730000000p-6, 0x1.d1cf00fec0164p-34},
    {0x1.14685db42c17fp-5, -0x1.2890d277cb974p-59, 0x1.14685d8000000p-5, 0x1.a160bf5aede5bp-32},
    {0x1.2d865759455cdp-5, 0x1.686f65ba93ac0p-61, 0x1.2d86578000000p-5, -0x1.35d51974bc84dp-32},
    {0x1.46a396ff86179p-5, 0x1.136ac00fa2da9p-61, 0x1.46a3970000000p-5, -0x1.e7a1bbb254ffcp-39},
    {0x1.5fc00d290cd43p-5, 0x1.a2669a693a8e1p-59, 0x1.5fc00d0000000p-5, 0x1.4866a1b44cd35p-32},
    {0x1.78dbaa5874686p-5, -0x1.4a0ef4035c29cp-60, 0x1.78dbaa8000000p-5, -0x1.3c5cbd14a0ef4p-32},
    {0x1.91f65f10dd814p-5, -0x1.912bd0d569a90p-61, 0x1.91f65f0000000p-5, 0x1.0dd813e6ed42fp-33},
    {0x1.ab101bd5f8317p-5, -0x1.65c6175c6dc68p-59, 0x1.ab101c0000000p-5, -0x1.503e74acb8c2fp-32},
    {0x1.c428d12c0d7e3p-5, -0x1.89bc74b58c513p-60, 0x1.c428d10000000p-5, 0x1.606bf1676438bp-32},
    {0x1.dd406f9808ec9p-5, 0x1.1313a4b4068bdp-62, 0x1.dd406f8000000p-5, 0x1.808ec908989d2p-33},
    {0x1.f656e79f820e0p-5, -0x1.2e1ebe392bffep-61, 0x1.f656e78000000p-5, 0x1.f820dfed1e142p-33},
    {0x1.07b614e463064p-4, -0x1.384f8c3ee7605p-58, 0x1.07b6150000000p-4, -0x1.b9cf9c4e13e31p-32},
    {0x1.1440134d709b3p-4, -0x1.fec446daea6adp-58, 0x1.1440138000000p-4, -0x1.947b26bfd888ep-31},
    {0x1.20c9674ed444dp-4, -0x1.f9d48faba7974p-58, 0x1.20c9678000000p-4, -0x1.895dd9bf3a91fp-31},
    {0x1.2d52092ce19f6p-4, -0x1.9a088a8bf6b2cp-59, 0x1.2d52090000000p-4, 0x1.670cfae65f775p-31},
    {0x1.39d9f12c5a299p-4, 0x1.1287ff27ae554p-62, 0x1.39d9f10000000p-4, 0x1.62d14c8225100p-31},
    {0x1.4661179272096p-4, -0x1.4b109f2406c4cp-58, 0x1.4661178000000p-4, 0x1.272095ad3bd83p-32},
    {0x1.52e774a4d4d0ap-4, 0x1.b2edf18c730cbp-60, 0x1.52e7748000000p-4, 0x1.26a6850d976f9p-31},
    {0x1.5f6d00a9aa419p-4, -0x1.f4022d03f6c9ap-59, 0x1.5f6d008000000p-4, 0x1.4d520c60bfdd3p-31},
    {0x1.6bf1b3e79b129p-4, -0x1.14b6da0876500p-58, 0x1.6bf1b40000000p-4, -0x1.864ed7452db68p-32},
    {0x1.787586a5d5b21p-4, 0x1.5f7589f083399p-58, 0x1.7875868000000p-4, 0x1.2ead90abeeb14p-31},
    {0x1.84f8712c130a1p-4, -0x1.e626ebafe374ep-58, 0x1.84f8710000000p-4, 0x1.609850433b229p-31},
    {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60, 0x1.917a6c0000000p-4, -0x1.eb25ea0f138c7p-31},
    {0x1.9dfb6eb24a85cp-4, 0x1.e96b47b8c44e6p-59, 0x1.9dfb6e8000000p-4, 0x1.92542e1e96b48p-31},
    {0x1.aa7b724495c03p-4, 0x1.e5399ba0967b8p-58, 0x1.aa7b728000000p-4, -0x1.db51fe4358cc9p-31},
    {0x1.b6fa6ec38f64cp-4, 0x1.db5d943691f09p-58, 0x1.b6fa6f0000000p-4, -0x1.e384d9c4944d8p-31},
    {0x1.c3785c79ec2d5p-4, -0x1.4f39df133fb21p-61, 0x1.c3785c8000000p-4, -0x1.84f4ac29e73bep-34},
    {0x1.cff533b307dc1p-4, 0x1.8feeb8f9c3334p-59, 0x1.cff5338000000p-4, 0x1.983ee098feeb9p-31},
    {0x1.dc70ecbae9fc9p-4, 0x1.2fda2d73295eep-60, 0x1.dc70ec8000000p-4, 0x1.d74fe4897ed17p-31},
    {0x1.e8eb7fde4aa3fp-4, -0x1.23758f2d5bb8bp-58, 0x1.e8eb800000000p-4, -0x1.0daae0a46eb1ep-31},
    {0x1.f564e56a9730ep-4, 0x1.a2704729ae56dp-59, 0x1.f564e58000000p-4, -0x1.568cf1cbb1f72p-32},
    {0x1.00ee8ad6fb85bp-3, 0x1.673eac8308f11p-58, 0x1.00ee8b0000000p-3, -0x1.4823d2698c153p-30},
    {0x1.072a047ba831dp-3, 0x1.19db1f70118cap-58, 0x1.072a048000000p-3, -0x1.15f38b7312704p-33},
    {0x1.0d64dbcb26786p-3, -0x1.713a562132055p-58, 0x1.0d64dc0000000p-3, -0x1.a6cc3d1713a56p-30},
    {0x1.139f0cedaf577p-3, -0x1.523434d1b3cfap-57, 0x1.139f0d0000000p-3, -0x1.250a89548d0d3p-31},
    {0x1.19d8940be24e7p-3, 0x1.e8dcdca90cc74p-58, 0x1.19d8940000000p-3, 0x1.7c49ce7a37373p-32},
    {0x1.20116d4ec7bcfp-3, -0x1.242c8e1053452p-57, 0x1.20116d8000000p-3, -0x1.89c218a48591cp-30},
    {0x1.264994dfd3409p-3, 0x1.a744ce26f39c0p-57, 0x1.2649950000000p-3, -0x1.0165fb4b17664p-30},
    {0x1.2c8106e8e613ap-3, 0x1.13000a89a11e0p-58, 0x1.2c81070000000p-3, -0x1.719ec5dd9ffebp-31},
    {0x1.32b7bf94516a7p-3, 0x1.2a24e2431ef29p-57, 0x1.32b7bf8000000p-3, 0x1.4516a74a89389p-31},
    {0x1.38edbb0cd8d14p-3, -0x1.198c21fbf7718p-57, 0x1.38edbb0000000p-3, 0x1.9b1a277339ef0p-32},
    {0x1.3f22f57db4893p-3, 0x1.bfe7ff2274956p-59, 0x1.3f22f58000000p-3, -0x1.25bb67200c007p-34},
    {0x1.45576b1293e5ap-3, -0x1.285a24119f7b1p-58, 0x1.45576b0000000p-3, 0x1.293e59daf4bb8p-31},
    {0x1.4b8b17f79fa88p-3, 0x1.b534fe588f0d0p-57, 0x1.4b8b180000000p-3, -0x1.0c0aef256580dp-32},
    {0x1.51bdf8597c5f2p-3, -0x1.9f9976af04aa5p-61, 0x1.51bdf88000000p-3, -0x1.341d07033f32fp-30},
    {0x1.57f008654cbdep-3, 0x1.908c95c4c9118p-58, 0x1.57f0088000000p-3, -0x1.ab3421cdee6d4p-31},
    {0x1.5e214448b3fc6p-3, 0x1.531ff779ddac6p-57, 0x1.5e21448000000p-3, -0x1.ba601cd59c011p-30},
    {0x1.6451a831d830dp-3, 0x1.ad16031a34d50p-58, 0x1.6451a80000000p-3, 0x1.8ec1869ad1603p-30},
    {0x1.6a81304f64ab2p-3, 0x1.f0cd73fb5d8d4p-58, 0x1.6a81308000000p-3, -0x1.84daa6e0f328cp-30},
    {0x1.70afd8d08c4ffp-3, 0x1.260c3f1369484p-57, 0x1.70afd90000000p-3, -0x1.7b9d805b3e782p-30},
    {0x1.76dd9de50bf31p-3, 0x1.1d5eeec501b2fp-57, 0x1.76dd9e0000000p-3, -0x1.af40ceb8a8445p-31},
    {0x1.7d0a7bbd2cb1cp-3, -0x1.cf900f27c58efp-57, 0x1.7d0a7b8000000p-3, 0x1.e9658dc60dfe2p-30},
    {0x1.83366e89c64c6p-3, -0x1.192952df10db8p-57, 0x1.83366e8000000p-3, 0x1.38c98b736b569p-32},
    {0x1.8961727c41804p-3, 0x1.3fdab4e42640ap-58, 0x1.8961728000000p-3, -0x1.df3fdec0254b2p-34},
    {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57, 0x1.8f8b840000000p-3, -0x1.cb2cfaa4da337p-30},
    {0x1.95b49e9b62afap-3, -0x1.100b3d1dbfeaap-59, 0x1.95b49e8000000p-3, 0x1.b62af9eeff4c3p-31},
    {0x1.9bdcbf2dc4366p-3, 0x1.9632d189956fep-57, 0x1.9bdcbf0000000p-3, 0x1.6e21b332c65a3p-30},
    {0x1.a203e1b1831dap-3, 0x1.c1aadb580a1ecp-58, 0x1.a203e18000000p-3, 0x1.8c18ed1c1aadbp-30},
    {0x1.a82a025b00451p-3, -0x1.87905ffd084adp-57, 0x1.a82a028000000p-3, -0x1.27fdd7b0f20c0p-30},
    {0x1.ae4f1d5f3b9abp-3, 0x1.aa8bbcef9b68ep-57, 0x1.ae4f1d8000000p-3, -0x1.06232a4aae886p-30},
    {0x1.b4732ef3d6722p-3, 0x1.bbe5d5d75cbd8p-57, 0x1.b4732f0000000p-3, -0x1.8531bb220d151p-32},
    {0x1.ba96334f15dadp-3, -0x1.75098c05dd18ap-57, 0x1.ba96338000000p-3, -0x1.875129aea1318p-30},
    {0x1.c0b826a7e4f63p-3, -0x1.af1439e521935p-62, 0x1.c0b8268000000p-3, 0x1.3f27b17e50ebcp-30},
    {0x1.c6d90535d74ddp-3, -0x1.bfb2be2264962p-59, 0x1.c6d9050000000p-3, 0x1.aeba6e72026a1p-30},
    {0x1.ccf8cb312b286p-3, 0x1.2382b0aecadf8p-58, 0x1.ccf8cb0000000p-3, 0x1.89594312382b1p-30},
    {0x1.d31774d2cbdeep-3, 0x1.2fdc8e5791a0bp-57, 0x1.d317750000000p-3, -0x1.69a108da046e3p-30},
    {0x1.d934fe5454311p-3, 0x1.75b92277107adp-57, 0x1.d934fe8000000p-3, -0x1.5d5e775148dbbp-30},
    {0x1.df5163f01099ap-3, -0x1.01f7d79906e86p-57, 0x1.df51640000000p-3, -0x1.fdeccc80fbebdp-32},
    {0x1.e56ca1e101a1bp-3, 0x1.46ac3f9fd0227p-57, 0x1.e56ca20000000p-3, -0x1.efe5e4ae54f02p-31},
    {0x1.eb86b462de348p-3, -0x1.bfcde46f90b62p-57, 0x1.eb86b48000000p-3, -0x1.d21cb86ff3792p-31},
    {0x1.f19f97b215f1bp-3, -0x1.42deef11da2c4p-57, 0x1.f19f978000000p-3, 0x1.90af8d57a4222p-30},
    {0x1.f7b7480bd3802p-3, -0x1.9a96d967ee12ep-57, 0x1.f7b7480000000p-3, 0x1.7a700332b4935p-32},
    {0x1.fdcdc1adfedf9p-3, -0x1.2dba4580ed7bbp-57, 0x1.fdcdc18000000p-3, 0x1.6ff6fc5a48b75p-30},
    {0x1.01f1806b9fdd2p-2, -0x1.448135394b8bap-56, 0x1.01f1808000000p-2, -0x1.46022e51204d5p-30},
    {0x1.04fb80e37fdaep-2, -0x1.412cdb72583ccp-63, 0x1.04fb810000000p-2, -0x1.c8025200a0967p-30},
    {0x1.0804e05eb661ep-2, 0x1.54e583d92d3d8p-56, 0x1.0804e08000000p-2, -0x1.0a4cf0d5634f8p-29},
    {0x1.0b0d9cfdbdb90p-2, 0x1.3b3a7b8d1200dp-58, 0x1.0b0d9d0000000p-2, -0x1.21237f6262c24p-33},
    {0x1.0e15b4e1749cep-2, -0x1.5b7fb156c550ap-56, 0x1.0e15b50000000p-2, -0x1.e8b63256dfec5p-30},
    {0x1.111d262b1f677p-2, 0x1.824c20ab7aa9ap-56, 0x1.111d260000000p-2, 0x1.58fb3bb049841p-29},
    {0x1.1423eefc69378p-2, 0x1.22d3368ec9b62p-56, 0x1.1423ef0000000p-2, -0x1.cb643dba5992ep-33},
    {0x1.172a0d7765177p-2, 0x1.22575f33366bep-57, 0x1.172a0d8000000p-2, -0x1.135d11b76a283p-31},
    {0x1.1a2f7fbe8f243p-2, 0x1.6465ac86ba7b2p-56, 0x1.1a2f7f8000000p-2, 0x1.f47921ac8cb59p-29},
    {0x1.1d3443f4cdb3ep-2, -0x1.720d41c13519ep-57, 0x1.1d34440000000p-2, -0x1.6649845c83507p-31},
    {0x1.2038583d727bep-2, -0x1.c69cd46300a30p-57, 0x1.2038580000000p-2, 0x1.eb93dee39632cp-29},
    {0x1.233bbabc3bb71p-2, 0x1.99b04e23259efp-56, 0x1.233bba8000000p-2, 0x1.e1ddb8b33609cp-29},
    {0x1.263e6995554bap-2, 0x1.1d350ffc5ff32p-56, 0x1.263e698000000p-2, 0x1.5554ba474d440p-30},
    {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56, 0x1.2940630000000p-2, -0x1.2a60fa574a369p-30},
    {0x1.2c41a4e954520p-2, 0x1.9cf0354aad2dcp-56, 0x1.2c41a50000000p-2, -0x1.6abadf98c3f2bp-30},
    {0x1.2f422daec0387p-2, -0x1.7501ba473da6fp-56, 0x1.2f422d8000000p-2, 0x1.7601c3515fc8bp-29},
    {0x1.3241fb638baafp-2, 0x1.ecee8f76f8c51p-60, 0x1.3241fb8000000p-2, -0x1.c74550f84c45cp-30},
    {0x1.35410c2e18152p-2, -0x1.3cb002f96e062p-56, 0x1.35410c0000000p-2, 0x1.70c0a8d869ffap-29},
    {0x1.383f5e353b6abp-2, -0x1.a812a4a5c3d44p-56, 0x1.383f5e0000000p-2, 0x1.a9db554afdab7p-29},
    {0x1.3b3cefa0414b7p-2, 0x1.f36dc4a9c2294p-56, 0x1.3b3cef8000000p-2, 0x1.020a5bbe6db89p-29},
    {0x1.3e39be96ec271p-2, 0x1.814c6de9aaaf6p-56, 0x1.3e39be8000000p-2, 0x1.6ec27160531b8p-30},
    {0x1.4135c94176601p-2, 0x1.0c97c4afa2518p-56, 0x1.4135c98000000p-2, -0x1.f44cff5e6d077p-29},
    {0x1.44310dc8936f0p-2, 0x1.8b694e91d3125p-56, 0x1.44310e0000000p-2, -0x1.bb6487ce92d63p-29},
    {0x1.472b8a5571054p-2, -0x1.01ea0fe4dff23p-56, 0x1.472b8a8000000p-2, -0x1.5477d6203d420p-29},
    {0x1.4a253d11b82f3p-2, -0x1.2afa4d6d42a55p-58, 0x1.4a253d0000000p-2, 0x1.1b82f2ed505b3p-30},
    {0x1.4d1e24278e76ap-2, 0x1.2417218792858p-57, 0x1.4d1e240000000p-2, 0x1.3c73b51241722p-29},
    {0x1.50163dc197048p-2, -0x1.ec66cb05c7ea4p-56, 0x1.50163e0000000p-2, -0x1.f347dc3d8cd96p-29},
    {0x1.530d880af3c24p-2, -0x1.fab8e2103fbd6p-56, 0x1.530d880000000p-2, 0x1.5e784702a38efp-31},
    {0x1.5604012f467b4p-2, 0x1.a0e0b2a5b2500p-56, 0x1.5604010000000p-2, 0x1.7a33da341c165p-29},
    {0x1.58f9a75ab1fddp-2, -0x1.efdc0d58cf620p-62, 0x1.58f9a78000000p-2, -0x1.2a701180f7ee0p-29},
    {0x1.5bee78b9db3b6p-2, 0x1.e734a63158dfdp-58, 0x1.5bee788000000p-2, 0x1.ced9db0f39a53p-29},
    {0x1.5ee27379ea693p-2, 0x1.634ff2fa75245p-56, 0x1.5ee2738000000p-2, -0x1.8565b29cb00d0p-32},
    {0x1.61d595c88c202p-2, 0x1.f6b1e333415d7p-56, 0x1.61d5960000000p-2, -0x1.bb9efec129c3ap-29},
    {0x1.64c7ddd3f27c6p-2, 0x1.10d2b4a664121p-58, 0x1.64c7de0000000p-2, -0x1.606c1cf7796a6p-29},
    {0x1.67b949cad63cbp-2, -0x1.a23369348d7efp-56, 0x1.67b94a0000000p-2, -0x1.a94e1ab4466d2p-29},
    {0x1.6aa9d7dc77e17p-2, -0x1.38b470592c7b3p-56, 0x1.6aa9d80000000p-2, -0x1.1c40f4a7168e1p-29},
    {0x1.6d998638a0cb6p-2, -0x1.1ca14532860dfp-61, 0x1.6d99860000000p-2, 0x1.c5065afee35ecp-29},
    {0x1.7088530fa459fp-2, -0x1.44b19e0864c5dp-56, 0x1.7088530000000p-2, 0x1.f48b3d5da7310p-31},
    {0x1.73763c9261092p-2, -0x1.52324face3b1ap-57, 0x1.73763c8000000p-2, 0x1.261091d5b9b61p-30},
    {0x1.766340f2418f6p-2, 0x1.2b2adc9041b2cp-56, 0x1.7663410000000p-2, -0x1.b7ce136a6a91bp-31},
    {0x1.794f5e613dfaep-2, 0x1.820a4b0d21fc5p-57, 0x1.794f5e8000000p-2, -0x1.ec2051cfbeb6ap-30},
    {0x1.7c3a9311dcce7p-2, 0x1.9a3f21ef3e8d9p-62, 0x1.7c3a930000000p-2, 0x1.1dcce7019a3f2p-30},
    {0x1.7f24dd37341e4p-2, 0x1.2791a1b5eb796p-57, 0x1.7f24dd0000000p-2, 0x1.b9a0f212791a2p-29},
    {0x1.820e3b04eaac4p-2, -0x1.92379eb01c6b6p-59, 0x1.820e3b0000000p-2, 0x1.3aab0fcdb90c3p-32},
    {0x1.84f6aaaf3903fp-2, 0x1.6dcdc2bd47067p-57, 0x1.84f6aa8000000p-2, 0x1.79c81f96dcdc3p-29},
    {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57, 0x1.87de2a8000000p-2, -0x1.51569d2e59dbap-30},
    {0x1.8ac4b86d5ed44p-2, 0x1.17fa7f944ad5bp-56, 0x1.8ac4b88000000p-2, -0x1.2a12bbba01602p-30},
    {0x1.8daa52ec8a4b0p-2, -0x1.72eb2db8c621ep-57, 0x1.8daa530000000p-2, -0x1.375b502e5d65bp-30},
    {0x1.908ef81ef7bd1p-2, 0x1.4c00267012357p-56, 0x1.908ef80000000p-2, 0x1.ef7bd1530009ap-30},
    {0x1.9372a63bc93d7p-2, 0x1.684319e5ad5b1p-57, 0x1.9372a60000000p-2, 0x1.de49eb968431ap-29},
    {0x1.96555b7ab948fp-2, 0x1.7afd51eff33adp-56, 0x1.96555b8000000p-2, -0x1.51adc28502ae1p-32},
    {0x1.993716141bdffp-2, -0x1.15e8cce261c55p-56, 0x1.9937160000000p-2, 0x1.41bdfeba85cccp-30},
    {0x1.9c17d440df9f2p-2, 0x1.923c540a9eec4p-57, 0x1.9c17d48000000p-2, -0x1.f90306e6dc3acp-29},
    {0x1.9ef7943a8ed8ap-2, 0x1.6da81290bdbabp-57, 0x1.9ef7940000000p-2, 0x1.d476c516da813p-29},
    {0x1.a1d6543b50ac0p-2, -0x1.0246cfd8779fbp-57, 0x1.a1d6540000000p-2, 0x1.da855fefdb930p-29},
    {0x1.a4b4127dea1e5p-2, -0x1.bec6f01bc22f1p-56, 0x1.a4b4128000000p-2, -0x1.0af0db7d8de03p-33},
    {0x1.a790cd3dbf31bp-2, -0x1.7f786986d9023p-57, 0x1.a790cd0000000p-2, 0x1.edf98d6808796p-29},
    {0x1.aa6c82b6d3fcap-2, -0x1.d5f106ee5ccf7p-56, 0x1.aa6c828000000p-2, 0x1.b69fe4c541df2p-29},
    {0x1.ad473125cdc09p-2, -0x1.379ede57649dap-58, 0x1.ad47310000000p-2, 0x1.2e6e047643091p-29},
    {0x1.b020d6c7f4009p-2, 0x1.414ae7e555208p-58, 0x1.b020d70000000p-2, -0x1.c05ffb75f5a8cp-29},
    {0x1.b2f971db31972p-2, 0x1.fa971a4a41f20p-56, 0x1.b2f9720000000p-2, -0x1.267346c0ad1cbp-29},
    {0x1.b5d1009e15cc0p-2, 0x1.5b362cb974183p-57, 0x1.b5d1008000000p-2, 0x1.e15cc02b66c59p-30},
    {0x1.b8a7814fd5693p-2, 0x1.9a9e6651cc119p-56, 0x1.b8a7818000000p-2, -0x1.8154b64cac333p-29},
    {0x1.bb7cf2304bd01p-2, 0x1.9e1a5bd9269d4p-57, 0x1.bb7cf20000000p-2, 0x1.825e8099e1a5cp-29},
    {0x1.be51517ffc0d9p-2, 0x1.2b667131a5f16p-56, 0x1.be51518000000p-2, -0x1.f935a9331d9cbp-41},
    {0x1.c1249d8011ee7p-2, -0x1.813aabb515206p-56, 0x1.c1249d8000000p-2, 0x1.1ee69fb15512cp-38},
    {0x1.c3f6d47263129p-2, 0x1.9c7bd0fcdecddp-56, 0x1.c3f6d48000000p-2, -0x1.b39dad31c2178p-31},
    {0x1.c6c7f4997000bp-2, -0x1.bec2669c68e74p-56, 0x1.c6c7f48000000p-2, 0x1.97000a904f666p-30},
    {0x1.c997fc3865389p-2, -0x1.6295f8b0ca33bp-56, 0x1.c997fc0000000p-2, 0x1.c329c453ad40fp-29},
    {0x1.cc66e9931c45ep-2, 0x1.6850e59c37f8fp-58, 0x1.cc66e98000000p-2, 0x1.31c45e16850e6p-30},
    {0x1.cf34baee1cd21p-2, -0x1.118724d19d014p-56, 0x1.cf34bb0000000p-2, -0x1.1e32df4461c93p-30},
    {0x1.d2016e8e9db5bp-2, -0x1.c8bce9d93efb8p-57, 0x1.d2016e8000000p-2, 0x1.d3b6b58dd0c59p-31},
    {0x1.d4cd02ba8609dp-2, -0x1.37f33c63033d6p-57, 0x1.d4cd028000000p-2, 0x1.d4304e6c80cc4p-29},
    {0x1.d79775b86e389p-2, 0x1.550ec87bc0575p-56, 0x1.d797758000000p-2, 0x1.c371c4aaa1d91p-29},
    {0x1.da60c5cfa10d9p-2, -0x1.0f38e2143c8d5p-57, 0x1.da60c60000000p-2, -0x1.82f79390f38e2p-29},
    {0x1.dd28f1481cc58p-2, -0x1.e7576fa6c944ep-59, 0x1.dd28f18000000p-2, -0x1.bf19d4079d5dcp-29},
    {0x1.dfeff66a941dep-2, -0x1.a756c6e625f96p-56, 0x1.dfeff68000000p-2, -0x1.56be2269d5b1cp-30},
    {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58, 0x1.e2b5d38000000p-2, 0x1.bd8ec78362475p-36},
    {0x1.e57a86d3cd825p-2, -0x1.2c80dcd511e87p-57, 0x1.e57a870000000p-2, -0x1.6193ed92c80ddp-29},
    {0x1.e83e0eaf85114p-2, -0x1.7bc380ef24ba7p-57, 0x1.e83e0e8000000p-2, 0x1.7c2889e843c7fp-29},
    {0x1.eb00695f25620p-2, 0x1.53c9fd3083e22p-56, 0x1.eb00698000000p-2, -0x1.06d4efd586c06p-29},
    {0x1.edc1952ef78d6p-2, -0x1.dd0f7c33edee6p-56, 0x1.edc1950000000p-2, 0x1.77bc6ac45e108p-29},
    {0x1.f081906bff7fep-2, -0x1.4cab2d4ff6fccp-56, 0x1.f081908000000p-2, -0x1.400802532acb5p-30},
    {0x1.f3405963fd067p-2, 0x1.06846d44a238fp-56, 0x1.f340598000000p-2, -0x1.c02f98be5ee4bp-30},
    {0x1.f5fdee656cda3p-2, -0x1.7bf9780816b05p-58, 0x1.f5fdee8000000p-2, -0x1.a9325d17bf978p-30},
    {0x1.f8ba4dbf89abap-2, -0x1.2ec1fc1b776b8p-60, 0x1.f8ba4d8000000p-2, 0x1.fc4d5cfda27c0p-29},
    {0x1.fb7575c24d2dep-2, -0x1.5bfdc883c8664p-57, 0x1.fb75760000000p-2, -0x1.ed969115bfdc9p-29},
    {0x1.fe2f64be71210p-2, -0x1.297ab1ca2d7dbp-56, 0x1.fe2f648000000p-2, 0x1.f38907dad0a9cp-29},
    {0x1.00740c82b82e1p-1, -0x1.6d48563c60e87p-55, 0x1.00740c8000000p-1, 0x1.5c1705256f538p-32},
    {0x1.01cfc874c3eb7p-1, -0x1.34a35e7c2368cp-56, 0x1.01cfc88000000p-1, -0x1.6782924d28d7ap-30},
    {0x1.032ae55edbd96p-1, -0x1.bdb022b40107ap-55, 0x1.032ae58000000p-1, -0x1.09213537b6045p-28},
    {0x1.0485626ae221ap-1, 0x1.b937d9091ff70p-55, 0x1.0485628000000p-1, -0x1.51dde591b209cp-29},
    {0x1.05df3ec31b8b7p-1, -0x1.e2dcad34d9c1dp-57, 0x1.05df3f0000000p-1, -0x1.e723a48f16e57p-28},
    {0x1.073879922ffeep-1, -0x1.a5a014347406cp-55, 0x1.0738798000000p-1, 0x1.22ffed9697fafp-29},
    {0x1.089112032b08cp-1, 0x1.3248ddf9fe619p-57, 0x1.0891120000000p-1, 0x1.95846099246f0p-32},
    {0x1.09e907417c5e1p-1, -0x1.fe573741a9bd4p-55, 0x1.09e9078000000p-1, -0x1.f41d0fbfcae6fp-28},
    {0x1.0b405878f85ecp-1, -0x1.ad66c3bb80da5p-55, 0x1.0b40588000000p-1, -0x1.c1e851ad66c3cp-31},
    {0x1.0c9704d5d898fp-1, -0x1.8d3d7de6ee9b2p-55, 0x1.0c97050000000p-1, -0x1.513b38b1a7afcp-28},
    {0x1.0ded0b84bc4b6p-1, -0x1.8540fa327c55cp-55, 0x1.0ded0b8000000p-1, 0x1.2f12d67abf05dp-31},
    {0x1.0f426bb2a8e7ep-1, -0x1.bb58fb774f8eep-55, 0x1.0f426b8000000p-1, 0x1.95473ec894e09p-28},
    {0x1.1097248d0a957p-1, -0x1.7a58759ba80ddp-55, 0x1.1097248000000p-1, 0x1.a152ad42d3c53p-30},
    {0x1.11eb3541b4b23p-1, -0x1.ef23b69abe4f1p-55, 0x1.11eb358000000p-1, -0x1.f25a6ebde476dp-28},
    {0x1.133e9cfee254fp-1, -0x1.a1377cfd5ce50p-56, 0x1.133e9d0000000p-1, -0x1.1dab13426efa0p-33},
    {0x1.14915af336cebp-1, 0x1.f3660558a0213p-56, 0x1.14915b0000000p-1, -0x1.99262983267ebp-30},
    {0x1.15e36e4dbe2bcp-1, 0x1.3c545f7d79eaep-56, 0x1.15e36e8000000p-1, -0x1.920ea1ec3aba1p-28},
    {0x1.1734d63dedb49p-1, -0x1.7eef2ccc50575p-55, 0x1.1734d60000000p-1, 0x1.ef6da450221a6p-28},
    {0x1.188591f3a46e5p-1, -0x1.bbefe5a524346p-56, 0x1.1885920000000p-1, -0x1.8b72366efbf97p-30},
    {0x1.19d5a09f2b9b8p-1, -0x1.33656c68a1d4ap-57, 0x1.19d5a08000000p-1, 0x1.f2b9b7ecc9a94p-29},
    {0x1.1b250171373bfp-1, -0x1.b210e95e1ca4cp-55, 0x1.1b25018000000p-1, -0x1.d91882d90874bp-30},
    {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55, 0x1.1c73b38000000p-1, 0x1.ae68c86c9774ap-29},
    {0x1.1dc1b64dc4872p-1, 0x1.f15e1c468be78p-57, 0x1.1dc1b68000000p-1, -0x1.91dbc6f0750f2p-28},
    {0x1.1f0f08bbc861bp-1, -0x1.10d9dcafb74cbp-57, 0x1.1f0f088000000p-1, 0x1.de430d7779312p-28},
    {0x1.205baa17560d6p-1, 0x1.b7b144016c7a3p-56, 0x1.205baa0000000p-1, 0x1.7560d636f6288p-29},
    {0x1.21a799933eb59p-1, -0x1.3a7b177c68fb2p-55, 0x1.21a7998000000p-1, 0x1.33eb58b1613a2p-29},
    {0x1.22f2d662c13e2p-1, -0x1.d5cc7580cb6d2p-55, 0x1.22f2d68000000p-1, -0x1.d3ec1e75731d6p-29},
    {0x1.243d5fb98ac1fp-1, 0x1.c533d0a284a8dp-56, 0x1.243d5f8000000p-1, 0x1.cc560f9c533d1p-28},
    {0x1.258734cbb7110p-1, 0x1.3a3f0903ce09dp-57, 0x1.2587350000000p-1, -0x1.a24777f62e07bp-28},
    {0x1.26d054cdd12dfp-1, -0x1.5da743ef3770cp-55, 0x1.26d0550000000p-1, -0x1.917690abb4e88p-28},
    {0x1.2818bef4d3cbap-1, -0x1.e3fffeb76568ap-56, 0x1.2818bf0000000p-1, -0x1.65868c78ffffbp-30},
    {0x1.2960727629ca8p-1, 0x1.56d6c7af02d5cp-56, 0x1.2960728000000p-1, -0x1.3ac6afaa4a4e1p-30},
    {0x1.2aa76e87aeb58p-1, 0x1.fd600833287a7p-59, 0x1.2aa76e8000000p-1, 0x1.ebad601fd6008p-31},
    {0x1.2bedb25faf3eap-1, -0x1.14981c796ee46p-58, 0x1.2bedb28000000p-1, -0x1.02860b0452607p-28},
    {0x1.2d333d34e9bb8p-1, -0x1.0e2c2c5549e26p-55, 0x1.2d333d0000000p-1, 0x1.a74ddbde3a7a7p-28},
    {0x1.2e780e3e8ea17p-1, -0x1.b19fafe36587ap-55, 0x1.2e780e0000000p-1, 0x1.f4750b49cc0a0p-28},
    {0x1.2fbc24b441015p-1, 0x1.dba4875410874p-57, 0x1.2fbc248000000p-1, 0x1.a2080a8edd244p-28},
    {0x1.30ff7fce17035p-1, -0x1.efcc626f74a6fp-57, 0x1.30ff800000000p-1, -0x1.8f47e58f7e631p-28},
    {0x1.32421ec49a61fp-1, 0x1.65e25cc951bfep-55, 0x1.32421f0000000p-1, -0x1.db2cf05343b46p-28},
    {0x1.338400d0c8e57p-1, -0x1.abf2a5e95e6e5p-55, 0x1.3384010000000p-1, -0x1.79b8d4b57e54cp-28},
    {0x1.34c5252c14de1p-1, 0x1.583f49632ab2bp-55, 0x1.34c5250000000p-1, 0x1.60a6f0ab07e93p-28},
    {0x1.36058b10659f3p-1, -0x1.1fcb3a35857e7p-55, 0x1.36058b0000000p-1, 0x1.0659f2b80d317p-29},
    {0x1.374531b817f8dp-1, 0x1.444d2b0a747fep-55, 0x1.3745318000000p-1, 0x1.c0bfc6a889a56p-28},
    {0x1.3884185dfeb22p-1, -0x1.a038026abe6b2p-56, 0x1.3884188000000p-1, -0x1.100a6f1a03802p-28},
    {0x1.39c23e3d63029p-1, -0x1.3b05b276085c1p-58, 0x1.39c23e0000000p-1, 0x1.eb18147b13e93p-28},
    {0x1.3affa292050b9p-1, 0x1.e3e25e3954964p-56, 0x1.3affa28000000p-1, 0x1.2050b93c7c4bcp-29},
    {0x1.3c3c44981c518p-1, -0x1.b5e9a9644151bp-55, 0x1.3c3c448000000p-1, 0x1.81c517928595ap-29},
    {0x1.3d78238c58344p-1, -0x1.0219f5f0f79cep-55, 0x1.3d78238000000p-1, 0x1.8b06877ef3050p-30},
    {0x1.3eb33eabe0680p-1, 0x1.86a2357d1a0d3p-58, 0x1.3eb33e8000000p-1, 0x1.5f0340061a88dp-28},
    {0x1.3fed9534556d4p-1, 0x1.36916608c5061p-55, 0x1.3fed950000000p-1, 0x1.a2ab6a26d22ccp-28},
    {0x1.41272663d108cp-1, 0x1.1bbe7636fadf5p-55, 0x1.4127268000000p-1, -0x1.c2ef73b910627p-29},
    {0x1.425ff178e6bb1p-1, 0x1.7b38d675140cap-55, 0x1.425ff18000000p-1, -0x1.c6513a84c7299p-31},
    {0x1.4397f5b2a4380p-1, -0x1.7274c9e48c226p-55, 0x1.4397f58000000p-1, 0x1.9521bfd1b166cp-28},
    {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57, 0x1.44cf328000000p-1, -0x1.7b7114f3fc4afp-28},
    {0x1.4605a692b32a2p-1, 0x1.21ca219b97107p-55, 0x1.4605a68000000p-1, 0x1.2b32a24872886p-29},
    {0x1.473b51b987347p-1, 0x1.ca1953514e41bp-57, 0x1.473b518000000p-1, 0x1.cc39a38e50caap-28},
    {0x1.48703306091ffp-1, -0x1.70813b86159fdp-57, 0x1.4870330000000p-1, 0x1.8247fba3dfb12p-31},
    {0x1.49a449b9b0939p-1, -0x1.27ee16d719b94p-55, 0x1.49a4498000000p-1, 0x1.cd849c5b023d2p-28},
    {0x1.4ad79516722f1p-1, -0x1.1273b163000f7p-55, 0x1.4ad7950000000p-1, 0x1.6722f0bb6313ap-29},
    {0x1.4c0a145ec0004p-1, 0x1.2630cfafceaa1p-58, 0x1.4c0a148000000p-1, -0x1.09fffdfb673ccp-28},
    {0x1.4d3bc6d589f7fp-1, 0x1.6e4d9d6b72011p-55, 0x1.4d3bc70000000p-1, -0x1.53b04052364c5p-28},
    {0x1.4e6cabbe3e5e9p-1, 0x1.3c293edceb327p-57, 0x1.4e6cab8000000p-1, 0x1.f1f2f489e149fp-28},
    {0x1.4f9cc25cca486p-1, 0x1.48b5951cfc2b5p-55, 0x1.4f9cc28000000p-1, -0x1.19adbcd6e94d6p-28},
    {0x1.50cc09f59a09bp-1, 0x1.693463a2c2e6fp-56, 0x1.50cc0a0000000p-1, -0x1.4cbec9a5b2e71p-30},
    {0x1.51fa81cd99aa6p-1, -0x1.499f59d8560e9p-63, 0x1.51fa820000000p-1, -0x1.9332ad002933fp-28},
    {0x1.5328292a35596p-1, -0x1.a12eb89da0257p-56, 0x1.5328290000000p-1, 0x1.51aacae5ed147p-28},
    {0x1.5454ff5159dfcp-1, -0x1.4e247588bf256p-55, 0x1.5454ff8000000p-1, -0x1.75310229c48ebp-28},
    {0x1.5581038975137p-1, 0x1.4570d9efe26dfp-55, 0x1.5581038000000p-1, 0x1.2ea26ea2b86cfp-30},
    {0x1.56ac35197649fp-1, -0x1.f7874188cb279p-55, 0x1.56ac350000000p-1, 0x1.97649e821e2fap-29},
    {0x1.57d69348ceca0p-1, -0x1.75720992bfbb2p-55, 0x1.57d6938000000p-1, -0x1.b989b02eae413p-28},
    {0x1.59001d5f723dfp-1, 0x1.a9f86ba0dde98p-56, 0x1.59001d8000000p-1, -0x1.046e106560794p-28},
    {0x1.5a28d2a5d7250p-1, 0x1.57a25f8b13430p-55, 0x1.5a28d28000000p-1, 0x1.2eb9282af44bfp-28},
    {0x1.5b50b264f7448p-1, 0x1.519d30d4cfeb0p-56, 0x1.5b50b28000000p-1, -0x1.b08bb7d5cc59ep-29},
    {0x1.5c77bbe65018cp-1, 0x1.069ea9c0bc32ap-55, 0x1.5c77bc0000000p-1, -0x1.9afe73be58559p-29},
    {0x1.5d9dee73e345cp-1, -0x1.de1165ecdf7a3p-57, 0x1.5d9dee8000000p-1, -0x1.8397483bc22ccp-30},
    {0x1.5ec3495837074p-1, 0x1.dea89a9b8f727p-56, 0x1.5ec3498000000p-1, -0x1.3e47c5e215765p-28},
    {0x1.5fe7cbde56a10p-1, -0x1.fcb9cc30cc01ep-55, 0x1.5fe7cc0000000p-1, -0x1.0d4af83f97398p-28},
    {0x1.610b7551d2cdfp-1, -0x1.251b352ff2a37p-56, 0x1.610b758000000p-1, -0x1.7169909251b35p-28},
    {0x1.622e44fec22ffp-1, 0x1.f98d8be132d57p-56, 0x1.622e450000000p-1, -0x1.3dd00c0ce4e84p-33},
    {0x1.63503a31c1be9p-1, 0x1.1248f09e6587cp-57, 0x1.63503a0000000p-1, 0x1.8e0df48892478p-28},
    {0x1.64715437f535bp-1, -0x1.7c399c15a17d0p-55, 0x1.6471540000000p-1, 0x1.bfa9ad5078cc8p-28},
    {0x1.6591925f0783dp-1, 0x1.c3d64fbf5de23p-55, 0x1.6591928000000p-1, -0x1.07c3e14785361p-28},
    {0x1.66b0f3f52b386p-1, 0x1.1e2eb31a8848bp-55, 0x1.66b0f40000000p-1, -0x1.5a98f370e8a67p-30},
    {0x1.67cf78491af10p-1, 0x1.750ab23477b61p-59, 0x1.67cf788000000p-1, -0x1.b72877fd15eaap-28},
    {0x1.68ed1eaa19c71p-1, 0x1.fd4a85350f690p-56, 0x1.68ed1e8000000p-1, 0x1.50ce389fd4a85p-28},
    {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55, 0x1.6a09e68000000p-1, -0x1.80c4336f74d05p-29},
    {0x1.6b25ced2fe29cp-1, -0x1.5ac64116beda5p-55, 0x1.6b25cf0000000p-1, -0x1.680eb22b58c82p-28},
    {0x1.6c40d73c18275p-1, 0x1.25d4f802be257p-57, 0x1.6c40d70000000p-1, 0x1.e0c13a892ea7cp-28},
    {0x1.6d5afef4aafcdp-1, -0x1.868a696b8835ep-55, 0x1.6d5aff0000000p-1, -0x1.6aa066c34534bp-30},
    {0x1.6e74454eaa8afp-1, -0x1.dbc03c84e226ep-55, 0x1.6e74458000000p-1, -0x1.8aaba8bb78079p-28},
    {0x1.6f8ca99c95b75p-1, 0x1.f22e7a35723f4p-56, 0x1.6f8ca98000000p-1, 0x1.c95b753e45cf4p-29},
    {0x1.70a42b3176d7ap-1, -0x1.d9e3fbe2e15a0p-56, 0x1.70a42b0000000p-1, 0x1.8bb6bce261c04p-28},
    {0x1.71bac960e41bfp-1, -0x1.b858d90b0f7d8p-56, 0x1.71bac98000000p-1, -0x1.f1be41370b1b2p-29},
    {0x1.72d0837efff96p-1, 0x1.0d4ef0f1d915cp-55, 0x1.72d0838000000p-1, -0x1.00069bcac43c4p-33},
    {0x1.73e558e079942p-1, -0x1.2663126697f5ep-55, 0x1.73e5590000000p-1, -0x1.f866be4998c4ap-29},
    {0x1.74f948da8d28dp-1, 0x1.19900a3b9a3a2p-63, 0x1.74f9490000000p-1, -0x1.2b96b97fdcce0p-28},
    {0x1.760c52c304764p-1, -0x1.11d76f8e50f1fp-55, 0x1.760c530000000p-1, -0x1.e7dc4e223aedfp-28},
    {0x1.771e75f037261p-1, 0x1.5cfce8d84068fp-56, 0x1.771e760000000p-1, -0x1.f91b3da8c0c5dp-30},
    {0x1.782fb1b90b35bp-1, -0x1.3e46c1dfd001cp-55, 0x1.782fb18000000p-1, 0x1.c859ad583727cp-28},
    {0x1.79400574f55e5p-1, -0x1.0adadbdb4c65ap-55, 0x1.7940058000000p-1, -0x1.615436856d6dfp-30},
    {0x1.7a4f707bf97d2p-1, 0x1.3c9751b491eafp-55, 0x1.7a4f708000000p-1, -0x1.01a0b6c368ae5p-31},
    {0x1.7b5df226aafafp-1, -0x1.0f537acdf0ad7p-56, 0x1.7b5df20000000p-1, 0x1.3557d76f0ac85p-28},
    {0x1.7c6b89ce2d333p-1, -0x1.cfd628084982cp-56, 0x1.7c6b8a0000000p-1, -0x1.8e96669cfd628p-28},
    {0x1.7d7836cc33db2p-1, 0x1.162715ef03f85p-56, 0x1.7d78370000000p-1, -0x1.9e6126ee9d8eap-28},
    {0x1.7e83f87b03686p-1, 0x1.b61a8ccabad60p-57, 0x1.7e83f88000000p-1, -0x1.3f25e792795cdp-31},
    {0x1.7f8ece3571771p-1, -0x1.9c8d8ce93c917p-55, 0x1.7f8ece0000000p-1, 0x1.ab8bb84c6e4e6p-28},
    {0x1.8098b756e52fap-1, 0x1.9136e834b4707p-55, 0x1.8098b78000000p-1, -0x1.48d682cdd9230p-28},
    {0x1.81a1b33b57accp-1, -0x1.5dea12d66bb66p-55, 0x1.81a1b30000000p-1, 0x1.dabd65d442bdap-28},
    {0x1.82a9c13f545ffp-1, -0x1.65e87a7a8cde9p-56, 0x1.82a9c10000000p-1, 0x1.faa2ff69a1786p-28},
    {0x1.83b0e0bff976ep-1, -0x1.6f420f8ea3475p-56, 0x1.83b0e08000000p-1, 0x1.ffcbb6e90bdf0p-28},
    {0x1.84b7111af83fap-1, -0x1.63a47df0b21bap-55, 0x1.84b7110000000p-1, 0x1.af83f9a716e08p-29},
    {0x1.85bc51ae958ccp-1, 0x1.45ba6478086ccp-55, 0x1.85bc518000000p-1, 0x1.74ac6628b74c9p-28},
    {0x1.86c0a1d9aa195p-1, 0x1.84564f09c3726p-59, 0x1.86c0a20000000p-1, -0x1.32af357cf7536p-28},
    {0x1.87c400fba2ebfp-1, -0x1.2dabc0c3f64cdp-55, 0x1.87c4010000000p-1, -0x1.1745052dabc0cp-31},
    {0x1.88c66e7481ba1p-1, -0x1.5c6228970cf35p-56, 0x1.88c66e8000000p-1, -0x1.6fc8be57188a2p-30},
    {0x1.89c7e9a4dd4aap-1, 0x1.db6ea04a8678fp-55, 0x1.89c7e98000000p-1, 0x1.26ea553b6dd41p-28},
    {0x1.8ac871ede1d88p-1, -0x1.9afaa5b7cfc55p-55, 0x1.8ac8720000000p-1, -0x1.21e27866bea97p-29},
    {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55, 0x1.8bc8068000000p-1, 0x1.8a8ba05a743dap-28},
    {0x1.8cc6a75184655p-1, -0x1.e18b3657e2285p-55, 0x1.8cc6a78000000p-1, -0x1.73dcd5bc3166dp-28},
    {0x1.8dc45331698ccp-1, 0x1.1d9fcd83634d7p-57, 0x1.8dc4530000000p-1, 0x1.8b4c6608ecfe7p-28},
    {0x1.8ec109b486c49p-1, -0x1.cb2a3eb6af617p-56, 0x1.8ec1098000000p-1, 0x1.a43624634d5c1p-28},
    {0x1.8fbcca3ef940dp-1, -0x1.6dfa99c86f2f1p-57, 0x1.8fbcca0000000p-1, 0x1.f7ca0674902b3p-28},
    {0x1.90b7943575efep-1, 0x1.4ecb0c5273706p-57, 0x1.90b7940000000p-1, 0x1.abaf7f0a76586p-28},
    {0x1.91b166fd49da2p-1, -0x1.3be953a7fe996p-57, 0x1.91b1670000000p-1, -0x1.5b12f09df4a9dp-32},
    {0x1.92aa41fc5a815p-1, -0x1.68f89e2d23db7p-57, 0x1.92aa420000000p-1, -0x1.d2bf58b47c4f1p-32},
    {0x1.93a22499263fbp-1, 0x1.3d419a920df0bp-55, 0x1.93a2248000000p-1, 0x1.9263fb4f5066ap-29},
    {0x1.94990e3ac4a6cp-1, 0x1.a95328edeb3e6p-56, 0x1.94990e0000000p-1, 0x1.d625361a95329p-28},
    {0x1.958efe48e6dd7p-1, -0x1.561335da0f4e7p-55, 0x1.958efe8000000p-1, -0x1.b8c914aac266cp-28},
    {0x1.9683f42bd7fe1p-1, -0x1.11bad933c835ep-57, 0x1.9683f40000000p-1, 0x1.5ebff07772293p-28},
    {0x1.9777ef4c7d742p-1, -0x1.15479a240665ep-55, 0x1.9777ef8000000p-1, -0x1.9c145f22a8f34p-28},
    {0x1.986aef1457594p-1, -0x1.af03e318f38fcp-55, 0x1.986aef0000000p-1, 0x1.457593943f074p-29},
    {0x1.995cf2ed80d22p-1, 0x1.7783e907fbd7bp-56, 0x1.995cf30000000p-1, -0x1.27f2ddd10f82ep-29},
    {0x1.9a4dfa42b06b2p-1, -0x1.829b6b8b1c947p-56, 0x1.9a4dfa8000000p-1, -0x1.ea7ca71829b6cp-28},
    {0x1.9b3e047f38741p-1, -0x1.30ee286712474p-55, 0x1.9b3e048000000p-1, -0x1.8f17e98771434p-34},
    {0x1.9c2d110f075c2p-1, 0x1.d9c9f1c8c30d0p-55, 0x1.9c2d110000000p-1, 0x1.e0eb84ece4f8ep-30},
    {0x1.9d1b1f5ea80d5p-1, 0x1.c5fadd5ffb36fp-55, 0x1.9d1b1f8000000p-1, -0x1.0abf954740a45p-28},
    {0x1.9e082edb42472p-1, 0x1.5809a4e121e22p-57, 0x1.9e082f0000000p-1, -0x1.25edc6f53fb2ep-28},
    {0x1.9ef43ef29af94p-1, 0x1.b1dfcb60445c2p-56, 0x1.9ef43f0000000p-1, -0x1.aca0d793880d2p-30},
    {0x1.9fdf4f13149dep-1, 0x1.1e6d79006ec09p-55, 0x1.9fdf4f0000000p-1, 0x1.3149de479b5e4p-29},
    {0x1.a0c95eabaf937p-1, -0x1.e0ca3acbd049ap-55, 0x1.a0c95e8000000p-1, 0x1.5d7c9b43e6b8ap-28},
    {0x1.a1b26d2c0a75ep-1, 0x1.30ef431d627a6p-57, 0x1.a1b26d0000000p-1, 0x1.6053af09877a2p-28},
    {0x1.a29a7a0462782p-1, -0x1.128bb015df175p-56, 0x1.a29a7a0000000p-1, 0x1.189e0776ba27fp-31},
    {0x1.a38184a593bc6p-1, -0x1.bc92c5bd2d288p-55, 0x1.a381848000000p-1, 0x1.2c9de2c86da75p-28},
    {0x1.a4678c8119ac8p-1, 0x1.1b4c0dd3f212ap-55, 0x1.a4678c8000000p-1, 0x1.19ac846d30375p-33},
    {0x1.a54c91090f523p-1, 0x1.184300fd1c1cep-56, 0x1.a54c910000000p-1, 0x1.21ea464610c04p-30},
    {0x1.a63091b02fae2p-1, -0x1.e911152248d10p-56, 0x1.a630918000000p-1, 0x1.817d70e16eeebp-28},
    {0x1.a7138de9d60f5p-1, -0x1.f1ab82a9c5f2dp-55, 0x1.a7138e0000000p-1, -0x1.629f0b7c6ae0bp-29},
    {0x1.a7f58529fe69dp-1, -0x1.97a441584a179p-55, 0x1.a7f5850000000p-1, 0x1.4ff34e4d0b77dp-28},
    {0x1.a8d676e545ad2p-1, -0x1.b11dcce2e74bdp-59, 0x1.a8d6770000000p-1, -0x1.aba52e06c4773p-29},
    {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60, 0x1.a9b6628000000p-1, 0x1.0ea1a3033ec62p-29},
    {0x1.aa9547a2cb98ep-1, 0x1.87d00ae97abaap-60, 0x1.aa95478000000p-1, 0x1.165cc70187d01p-28},
    {0x1.ab7325916c0d4p-1, 0x1.a8b8c85baaa9bp-55, 0x1.ab73258000000p-1, 0x1.16c0d46a2e321p-29},
    {0x1.ac4ffbd3efac8p-1, -0x1.818504103fa16p-56, 0x1.ac4ffc0000000p-1, -0x1.60829c1818504p-28},
    {0x1.ad2bc9e21d511p-1, -0x1.47fbe07bea548p-55, 0x1.ad2bca0000000p-1, -0x1.de2aef51fef82p-29},
    {0x1.ae068f345ecefp-1, -0x1.33934c4029a4cp-56, 0x1.ae068f0000000p-1, 0x1.a2f6776cc6cb4p-28},
    {0x1.aee04b43c1474p-1, -0x1.3a79a438bf8ccp-55, 0x1.aee04b8000000p-1, -0x1.e1f5c6274f348p-28},
    {0x1.afb8fd89f57b6p-1, 0x1.1ced12d2899b8p-60, 0x1.afb8fd8000000p-1, 0x1.3eaf6c0473b45p-30},
    {0x1.b090a58150200p-1, -0x1.926da300ffccep-55, 0x1.b090a58000000p-1, 0x1.501ff9b649740p-33},
    {0x1.b16742a4ca2f5p-1, -0x1.ba70972b80438p-55, 0x1.b167428000000p-1, 0x1.26517a48b1ed2p-28},
    {0x1.b23cd470013b4p-1, 0x1.5a1bb35ad6d2ep-56, 0x1.b23cd48000000p-1, -0x1.ffd897a979133p-30},
    {0x1.b3115a5f37bf3p-1, 0x1.dde2726e34fe1p-55, 0x1.b3115a8000000p-1, -0x1.0642064443b1bp-28},
    {0x1.b3e4d3ef55712p-1, -0x1.eb6b8bf11a493p-55, 0x1.b3e4d40000000p-1, -0x1.0aa8ee7adae30p-29},
    {0x1.b4b7409de7925p-1, 0x1.f4e257bde73d8p-56, 0x1.b4b7408000000p-1, 0x1.de79253e9c4afp-29},
    {0x1.b5889fe921405p-1, -0x1.df49b307c8602p-57, 0x1.b588a00000000p-1, -0x1.6debfb1df49b3p-29},
    {0x1.b658f14fdbc47p-1, 0x1.52b5308f397dep-57, 0x1.b658f18000000p-1, -0x1.8121dc756a568p-28},
    {0x1.b728345196e3ep-1, -0x1.bc69f324e6d61p-55, 0x1.b728348000000p-1, -0x1.7348e1378d3e6p-28},
    {0x1.b7f6686e792e9p-1, 0x1.87665bfea06aap-55, 0x1.b7f6688000000p-1, -0x1.186d169e26690p-29},
    {0x1.b8c38d27504e9p-1, -0x1.1529abff40e45p-55, 0x1.b8c38d0000000p-1, 0x1.3a82745d5aca8p-28},
    {0x1.b98fa1fd9155ep-1, 0x1.5559034fe85a4p-55, 0x1.b98fa20000000p-1, -0x1.37550d554df96p-32},
    {0x1.ba5aa673590d2p-1, 0x1.7ea4e370753b6p-55, 0x1.ba5aa68000000p-1, -0x1.94de5b40ad8e4p-30},
    {0x1.bb249a0b6c40dp-1, -0x1.d6318ee919f7ap-58, 0x1.bb249a0000000p-1, 0x1.6d8819e29ce71p-30},
    {0x1.bbed7c49380eap-1, 0x1.beacbd88500b4p-59, 0x1.bbed7c8000000p-1, -0x1.b63f8afc82a68p-28},
    {0x1.bcb54cb0d2327p-1, 0x1.410923c55523ep-62, 0x1.bcb54c8000000p-1, 0x1.8691938050425p-28},
    {0x1.bd7c0ac6f952ap-1, -0x1.825a732ac700ap-55, 0x1.bd7c0b0000000p-1, -0x1.c8356b304b4e6p-28},
    {0x1.be41b611154c1p-1, -0x1.fdcdad3a6877ep-55, 0x1.be41b60000000p-1, 0x1.1154c0808c94bp-29},
    {0x1.bf064e15377ddp-1, 0x1.2156026a1e028p-57, 0x1.bf064e0000000p-1, 0x1.5377dd1215602p-29},
    {0x1.bfc9d25a1b147p-1, -0x1.51bf4ee013570p-61, 0x1.bfc9d28000000p-1, -0x1.2f275c80a8dfap-28},
    {0x1.c08c426725549p-1, 0x1.b157fd80e2946p-58, 0x1.c08c428000000p-1, -0x1.8daab6f275401p-29},
    {0x1.c14d9dc465e57p-1, 0x1.ce36b64c7f3ccp-55, 0x1.c14d9e0000000p-1, -0x1.dcd0d44639293p-28},
    {0x1.c20de3fa971b0p-1, -0x1.b4ca2bab1322cp-55, 0x1.c20de40000000p-1, -0x1.5a3941b4ca2bbp-31},
    {0x1.c2cd14931e3f1p-1, 0x1.2ce2f9d4600f5p-56, 0x1.c2cd148000000p-1, 0x1.31e3f1259c5f4p-29},
    {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56, 0x1.c38b2f0000000p-1, 0x1.80bdb0d23e9d1p-29},
    {0x1.c44833141c004p-1, 0x1.23e0521df01a2p-56, 0x1.c448330000000p-1, 0x1.41c004247c0a4p-29},
    {0x1.c5042012b6907p-1, -0x1.5c058dd8eaba5p-57, 0x1.c504200000000p-1, 0x1.2b6906ea3fa72p-29},
    {0x1.c5bef59fef85ap-1, -0x1.f0a406c8b7468p-58, 0x1.c5bef58000000p-1, 0x1.fef859f07adfdp-29},
    {0x1.c678b3488739bp-1, 0x1.d86cac7c5ff5bp-57, 0x1.c678b38000000p-1, -0x1.bbc632713c9aap-28},
    {0x1.c7315899eaad7p-1, -0x1.9be5dcd047da7p-57, 0x1.c731588000000p-1, 0x1.9eaad6e641a23p-29},
    {0x1.c7e8e52233cf3p-1, 0x1.b2ad324aa35c1p-57, 0x1.c7e8e50000000p-1, 0x1.119e798d95699p-28},
    {0x1.c89f587029c13p-1, 0x1.588358ed6e78fp-58, 0x1.c89f588000000p-1, -0x1.fac7d9ea77ca7p-30},
    {0x1.c954b213411f5p-1, -0x1.2fb761e946603p-58, 0x1.c954b20000000p-1, 0x1.3411f4f68244fp-29},
    {0x1.ca08f19b9c449p-1, -0x1.431e0a5a737fdp-56, 0x1.ca08f18000000p-1, 0x1.b9c448d79c3ebp-29},
    {0x1.cabc169a0b900p-1, 0x1.c42d3e10851d1p-55, 0x1.cabc168000000p-1, 0x1.a0b900710b4f8p-29},
    {0x1.cb6e20a00da99p-1, -0x1.4fb24b5194c1bp-55, 0x1.cb6e208000000p-1, 0x1.006d4c5609b69p-28},
    {0x1.cc1f0f3fcfc5cp-1, 0x1.e57613b68f6abp-56, 0x1.cc1f0f0000000p-1, 0x1.fe7e2e1e57614p-28},
    {0x1.cccee20c2dea0p-1, -0x1.d3116ae0e69e4p-55, 0x1.cccee20000000p-1, 0x1.85bd3f16774a9p-30},
    {0x1.cd7d9898b32f6p-1, -0x1.f2fa062496738p-57, 0x1.cd7d988000000p-1, 0x1.8b32f5e0d05fap-29},
    {0x1.ce2b32799a060p-1, -0x1.631d457e46317p-56, 0x1.ce2b328000000p-1, -0x1.997e80b18ea2cp-31},
    {0x1.ced7af43cc773p-1, -0x1.e7b6bb5ab58aep-58, 0x1.ced7af8000000p-1, -0x1.e19c46879edafp-28},
    {0x1.cf830e8ce467bp-1, -0x1.7b9202780d49dp-55, 0x1.cf830e8000000p-1, 0x1.9c8cf54236fecp-30},
    {0x1.d02d4feb2bd92p-1, 0x1.195ff41bc55fep-55, 0x1.d02d500000000p-1, -0x1.4d426db9a8030p-29},
    {0x1.d0d672f59d2b9p-1, -0x1.c83009f0c39dep-55, 0x1.d0d6730000000p-1, -0x1.4c5a8ee418050p-30},
    {0x1.d17e7743e35dcp-1, -0x1.101da3540130ap-58, 0x1.d17e778000000p-1, -0x1.e0e5120440769p-28},
    {0x1.d2255c6e5a4e1p-1, -0x1.d129a71ecafc9p-55, 0x1.d2255c8000000p-1, -0x1.1a5b1f744a69cp-29},
    {0x1.d2cb220e0ef9fp-1, -0x1.f07656d4e6652p-56, 0x1.d2cb220000000p-1, 0x1.c1df3d83e26a5p-30},
    {0x1.d36fc7bcbfbdcp-1, -0x1.ba196d95a177dp-55, 0x1.d36fc78000000p-1, 0x1.e5fdedc8bcd25p-28},
    {0x1.d4134d14dc93ap-1, -0x1.4ef5295d25af2p-55, 0x1.d4134d0000000p-1, 0x1.4dc939ac42b5bp-29},
    {0x1.d4b5b1b187524p-1, -0x1.f56be6b42b76dp-57, 0x1.d4b5b18000000p-1, 0x1.8c3a91f054a0dp-28},
    {0x1.d556f52e93eb1p-1, -0x1.80ed9233a9630p-55, 0x1.d556f50000000p-1, 0x1.749f584fe24dcp-28},
    {0x1.d5f7172888a7fp-1, -0x1.68663e2225755p-55, 0x1.d5f7170000000p-1, 0x1.44453f52f3384p-28},
    {0x1.d696173c9e68bp-1, -0x1.e8c61c6393d55p-56, 0x1.d696170000000p-1, 0x1.e4f34561739e4p-28},
    {0x1.d733f508c0dffp-1, -0x1.007928e770cd5p-55, 0x1.d733f50000000p-1, 0x1.181bfd7fc36b9p-30},
    {0x1.d7d0b02b8ecf9p-1, 0x1.800f4ce65cd6ep-55, 0x1.d7d0b00000000p-1, 0x1.5c767cb001e9ap-28},
    {0x1.d86c48445a44fp-1, 0x1.e8813c023d71fp-55, 0x1.d86c488000000p-1, -0x1.dd2dd842efd88p-28},
    {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56, 0x1.d906bd0000000p-1, -0x1.9ae573aea067cp-30},
    {0x1.d9a00dd8b3d46p-1, 0x1.bea0e4bac8e16p-58, 0x1.d9a00e0000000p-1, -0x1.3a615cf9057c7p-28},
    {0x1.da383a9668988p-1, -0x1.5811000b39d84p-55, 0x1.da383a8000000p-1, 0x1.668987a9fbc00p-29},
    {0x1.dacf42ce68ab9p-1, -0x1.fe8d76efdf896p-56, 0x1.dacf430000000p-1, -0x1.8cbaa39fe8d77p-28},
    {0x1.db6526238a09bp-1, -0x1.adee7eae69460p-56, 0x1.db65260000000p-1, 0x1.1c504d6521181p-28},
    {0x1.dbf9e4395759ap-1, 0x1.d8ff7350f75fdp-55, 0x1.dbf9e40000000p-1, 0x1.cabacd3b1fee7p-28},
    {0x1.dc8d7cb410260p-1, 0x1.6b7872773830dp-56, 0x1.dc8d7c8000000p-1, 0x1.a0813016b7872p-28},
    {0x1.dd1fef38a915ap-1, -0x1.782f169e17f3bp-55, 0x1.dd1fef0000000p-1, 0x1.c548acd0fa1d3p-28},
    {0x1.ddb13b6ccc23cp-1, 0x1.83c37c6107db3p-55, 0x1.ddb13b8000000p-1, -0x1.333dc39f0f20ep-29},
    {0x1.de4160f6d8d81p-1, 0x1.9bf11cc5f8776p-55, 0x1.de41610000000p-1, -0x1.24e4fd320771ap-30},
    {0x1.ded05f7de47dap-1, -0x1.2cc4c1f8ba966p-55, 0x1.ded05f8000000p-1, -0x1.0dc132598983fp-32},
    {0x1.df5e36a9ba59cp-1, -0x1.e01f8bceb43d3p-57, 0x1.df5e368000000p-1, 0x1.4dd2cdf0ff03ap-28},
    {0x1.dfeae622dbe2bp-1, -0x1.514ea88425567p-55, 0x1.dfeae60000000p-1, 0x1.16df1555d62afp-28},
    {0x1.e0766d9280f54p-1, 0x1.f44c969cf62e3p-55, 0x1.e0766d8000000p-1, 0x1.280f547d1325ap-29},
    {0x1.e100cca2980acp-1, -0x1.02d182acdf825p-57, 0x1.e100cc8000000p-1, 0x1.14c055f7e973fp-28},
    {0x1.e18a02fdc66d9p-1, 0x1.07e272abd88cfp-55, 0x1.e18a030000000p-1, -0x1.1cc935f03b1abp-32},
    {0x1.e212104f686e5p-1, -0x1.014c76c126527p-55, 0x1.e212108000000p-1, -0x1.84bc8da0298eep-28},
    {0x1.e298f4439197ap-1, 0x1.e84e601038eb2p-57, 0x1.e298f48000000p-1, -0x1.e37342f0bd8d0p-28},
    {0x1.e31eae870ce25p-1, -0x1.bc7094538d678p-56, 0x1.e31eae8000000p-1, 0x1.c3389321c7b5dp-31},
    {0x1.e3a33ec75ce85p-1, 0x1.45089cd46bbb8p-57, 0x1.e3a33f0000000p-1, -0x1.c518bd75d7bb2p-28},
    {0x1.e426a4b2bc17ep-1, 0x1.a873889744882p-55, 0x1.e426a48000000p-1, 0x1.95e0bf350e711p-28},
    {0x1.e4a8dff81ce5ep-1, 0x1.43578776c0f46p-55, 0x1.e4a8e00000000p-1, -0x1.f8c686bca8789p-31},
    {0x1.e529f04729ffcp-1, 0x1.9075d6e6dfc8bp-55, 0x1.e529f08000000p-1, -0x1.c6b001cdf1452p-28},
    {0x1.e5a9d550467d3p-1, 0x1.7d431be53f92fp-56, 0x1.e5a9d58000000p-1, -0x1.7dcc16682bce4p-28},
    {0x1.e6288ec48e112p-1, -0x1.16b56f2847754p-57, 0x1.e6288f0000000p-1, -0x1.db8f7708b5ab8p-28},
    {0x1.e6a61c55d53a7p-1, 0x1.660d981acdcf7p-56, 0x1.e6a61c8000000p-1, -0x1.51562c699f268p-28},
    {0x1.e7227db6a9744p-1, 0x1.2128794da5a50p-55, 0x1.e7227d8000000p-1, 0x1.b54ba224250f3p-28},
    {0x1.e79db29a5165ap-1, -0x1.75e710aca5800p-56, 0x1.e79db28000000p-1, 0x1.a51659d1431dfp-29},
    {0x1.e817bab4cd10dp-1, -0x1.d0afe686b5e0ap-56, 0x1.e817ba8000000p-1, 0x1.a6688662f5019p-28},
    {0x1.e89095bad6025p-1, -0x1.5a4cc0fcbcca0p-55, 0x1.e890958000000p-1, 0x1.d6b01254b667ep-28},
    {0x1.e9084361df7f2p-1, 0x1.cdfc7ce9dc3e9p-55, 0x1.e908438000000p-1, -0x1.e2080d8c80e0cp-29},
    {0x1.e97ec36016b30p-1, 0x1.5bc48562557d3p-55, 0x1.e97ec38000000p-1, -0x1.fe94cfa90edeap-29},
    {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55, 0x1.e9f4158000000p-1, -0x1.39d225a27d387p-29},
    {0x1.ea68393e65800p-1, -0x1.467259bb7b556p-56, 0x1.ea68390000000p-1, 0x1.f32bffeb98da6p-28},
    {0x1.eadb2e8e7a88ep-1, -0x1.92ec52ea226a3p-55, 0x1.eadb2e8000000p-1, 0x1.cf511b3689d69p-30},
    {0x1.eb4cf515b8811p-1, 0x1.95da1ba97ec5ep-57, 0x1.eb4cf50000000p-1, 0x1.5b8811195da1cp-29},
    {0x1.ebbd8c8df0b74p-1, 0x1.c6c8c615e7277p-56, 0x1.ebbd8c8000000p-1, 0x1.be16e871b2318p-30},
    {0x1.ec2cf4b1af6b2p-1, 0x1.34ee3f2caa62dp-59, 0x1.ec2cf48000000p-1, 0x1.8d7b590269dc8p-28},
    {0x1.ec9b2d3c3bf84p-1, 0x1.19119d358de05p-56, 0x1.ec9b2d0000000p-1, 0x1.e1dfc2119119dp-28},
    {0x1.ed0835e999009p-1, 0x1.499d188aa32fap-57, 0x1.ed08360000000p-1, -0x1.666ff6eb662e7p-29},
    {0x1.ed740e7684963p-1, 0x1.e82c791f59cc2p-56, 0x1.ed740e8000000p-1, -0x1.2f6d3985f4e1cp-30},
    {0x1.eddeb6a078651p-1, -0x1.3b579af740a74p-55, 0x1.eddeb68000000p-1, 0x1.03c32858950cap-28},
    {0x1.ee482e25a9dbcp-1, -0x1.b6066ef81af2ap-56, 0x1.ee482e0000000p-1, 0x1.2d4edde49f991p-28},
    {0x1.eeb074c50a544p-1, 0x1.d925f656c43b4p-55, 0x1.eeb0750000000p-1, -0x1.d7ad5dc4db413p-28},
    {0x1.ef178a3e473c2p-1, 0x1.6310a67fe774fp-55, 0x1.ef178a0000000p-1, 0x1.f239e12c6214dp-28},
    {0x1.ef7d6e51ca3c0p-1, -0x1.a3c67c3d3f604p-55, 0x1.ef7d6e8000000p-1, -0x1.71ae203478cf8p-28},
    {0x1.efe220c0b95ecp-1, 0x1.c853b7bf7e0cdp-55, 0x1.efe2210000000p-1, -0x1.fa3509c6f5891p-28},
    {0x1.f045a14cf738cp-1, -0x1.a52c44f45216cp-55, 0x1.f045a18000000p-1, -0x1.98463a34a588ap-28},
    {0x1.f0a7efb9230d7p-1, 0x1.52c7adc6b4989p-56, 0x1.f0a7ef8000000p-1, 0x1.c9186b952c7aep-28},
    {0x1.f1090bc898f5fp-1, -0x1.baa64ab102a93p-55, 0x1.f1090c0000000p-1, -0x1.bb3850b754c95p-28},
    {0x1.f168f53f7205dp-1, -0x1.26a6c1f015601p-57, 0x1.f168f50000000p-1, 0x1.fb902e76cac9fp-28},
    {0x1.f1c7abe284708p-1, 0x1.504b80c8a63fcp-55, 0x1.f1c7ac0000000p-1, -0x1.d7b8f7abed1fdp-29},
    {0x1.f2252f7763adap-1, -0x1.20cb81c8d94abp-55, 0x1.f2252f8000000p-1, -0x1.138a4c9065c0ep-30},
    {0x1.f2817fc4609cep-1, -0x1.dd1f8eaf65689p-55, 0x1.f281800000000p-1, -0x1.dcfb193ba3f1dp-28},
    {0x1.f2dc9c9089a9dp-1, 0x1.5407460bdfc07p-59, 0x1.f2dc9c8000000p-1, 0x1.089a9d05501d2p-29},
    {0x1.f33685a3aaef0p-1, 0x1.eb78685d850f8p-56, 0x1.f336858000000p-1, 0x1.1d57781eb7868p-28},
    {0x1.f38f3ac64e589p-1, -0x1.d7bafb51f72e6p-56, 0x1.f38f3b0000000p-1, -0x1.cd8d3b9d7bafbp-28},
    {0x1.f3e6bbc1bbc65p-1, 0x1.5774bb7e8a21ep-57, 0x1.f3e6bc0000000p-1, -0x1.f221cd75445a2p-28},
    {0x1.f43d085ff92ddp-1, -0x1.8fde71e361c05p-55, 0x1.f43d088000000p-1, -0x1.003691b1fbce4p-28},
    {0x1.f492206bcabb4p-1, 0x1.d1e921bbe3bd3p-55, 0x1.f492208000000p-1, -0x1.43544b8b85b79p-29},
    {0x1.f4e603b0b2f2dp-1, -0x1.8ee01e695ac05p-56, 0x1.f4e6038000000p-1, 0x1.8597966711fe2p-28},
    {0x1.f538b1faf2d07p-1, -0x1.5f7cd5099519cp-59, 0x1.f538b20000000p-1, -0x1.434be415f7cd5p-31},
    {0x1.f58a2b1789e84p-1, 0x1.1f4a188aa3680p-56, 0x1.f58a2b0000000p-1, 0x1.789e8423e9431p-29},
    {0x1.f5da6ed43685dp-1, -0x1.536fc33bf9dd8p-55, 0x1.f5da6f0000000p-1, -0x1.5e4bd1aa6df86p-28},
    {0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56, 0x1.f6297d0000000p-1, -0x1.1469faa77a357p-34},
    {0x1.f677556883ceep-1, 0x1.ef696a8d070f4p-57, 0x1.f677558000000p-1, -0x1.77c311e109695p-29},
    {0x1.f6c3f7df5bbb7p-1, 0x1.8561ce9d5ef5bp-56, 0x1.f6c3f80000000p-1, -0x1.05222467a9e31p-28},
    {0x1.f70f6434b7eb7p-1, 0x1.1775df66f0ec4p-56, 0x1.f70f640000000p-1, 0x1.a5bf5b91775dfp-28},
    {0x1.f7599a3a12077p-1, 0x1.84f31d743195cp-55, 0x1.f7599a0000000p-1, 0x1.d0903bb09e63bp-28},
    {0x1.f7a299c1a322ap-1, 0x1.6e7190c94899ep-56, 0x1.f7a29a0000000p-1, -0x1.f2e6eae918e6fp-28},
    {0x1.f7ea629e63d6ep-1, 0x1.ba92d57ebfeddp-55, 0x1.f7ea628000000p-1, 0x1.e63d6e6ea4b56p-29},
    {0x1.f830f4a40c60cp-1, 0x1.8528676925128p-57, 0x1.f830f48000000p-1, 0x1.2063060c29434p-28},
    {0x1.f8764fa714ba9p-1, 0x1.ab256778ffcb6p-56, 0x1.f8764f8000000p-1, 0x1.38a5d49ab2567p-28},
    {0x1.f8ba737cb4b78p-1, -0x1.da71f96d5a49cp-55, 0x1.f8ba738000000p-1, -0x1.a5a443b4e3f2ep-32},
    {0x1.f8fd5ffae41dbp-1, -0x1.8cfd77fd970d2p-56, 0x1.f8fd600000000p-1, -0x1.46f894c67ebc0p-31},
    {0x1.f93f14f85ac08p-1, -0x1.cfd153e9a9c1ap-55, 0x1.f93f150000000p-1, -0x1.e94fe1cfd153fp-31},
    {0x1.f97f924c9099bp-1, -0x1.e2ae0eea5963bp-55, 0x1.f97f928000000p-1, -0x1.9b7b32bc55c1ep-28},
    {0x1.f9bed7cfbde29p-1, -0x1.b35b1f9bcf70bp-56, 0x1.f9bed80000000p-1, -0x1.8210eb9b35b20p-28},
    {0x1.f9fce55adb2c8p-1, 0x1.f2a06fab9f9d1p-56, 0x1.f9fce58000000p-1, -0x1.29269be0d5f90p-28},
    {0x1.fa39bac7a1791p-1, -0x1.94f388f1b4e1ep-57, 0x1.fa39bb0000000p-1, -0x1.c2f4378ca79c4p-28},
    {0x1.fa7557f08a517p-1, -0x1.7a0a8ca13571fp-55, 0x1.fa75580000000p-1, -0x1.eeb5d2bd05465p-30},
    {0x1.faafbcb0cfddcp-1, -0x1.e349cb4d3e866p-55, 0x1.faafbc8000000p-1, 0x1.867eedc396c69p-28},
    {0x1.fae8e8e46cfbbp-1, -0x1.3a9e414732d97p-56, 0x1.fae8e90000000p-1, -0x1.b930452753c83p-29},
    {0x1.fb20dc681d54dp-1, -0x1.ff148ec7c5fafp-55, 0x1.fb20dc8000000p-1, -0x1.7e2ab37fc523bp-29},
    {0x1.fb5797195d741p-1, 0x1.1bfac7397cc08p-56, 0x1.fb57970000000p-1, 0x1.95d741237f58ep-29},
    {0x1.fb8d18d66adb7p-1, -0x1.d0b66224cce2ep-56, 0x1.fb8d190000000p-1, -0x1.4ca9249d0b662p-28},
    {0x1.fbc1617e44186p-1, -0x1.58ec496dc4ecbp-59, 0x1.fbc1618000000p-1, -0x1.bbe7a0563b126p-33},
    {0x1.fbf470f0a8d88p-1, -0x1.6bb200d1d70b7p-55, 0x1.fbf4710000000p-1, -0x1.eae4f0b5d9007p-30},
    {0x1.fc26470e19fd3p-1, 0x1.1ec8668ecaceep-55, 0x1.fc26470000000p-1, 0x1.c33fa68f64334p-30},
    {0x1.fc56e3b7d9af6p-1, -0x1.03ff7a673d3bdp-56, 0x1.fc56e38000000p-1, 0x1.becd7aefc0086p-28},
    {0x1.fc8646cfeb721p-1, 0x1.3143dc43a9b9dp-55, 0x1.fc86470000000p-1, -0x1.80a46f59d7847p-28},
    {0x1.fcb4703914354p-1, 0x1.126aa7d51b25cp-55, 0x1.fcb4700000000p-1, 0x1.c8a1aa224d550p-28},
    {0x1.fce15fd6da67bp-1, -0x1.5dd6f830d4c09p-56, 0x1.fce1600000000p-1, -0x1.492cc295dd6f8p-28},
    {0x1.fd0d158d86087p-1, 0x1.9705a7b864883p-55, 0x1.fd0d158000000p-1, 0x1.b0c10ecb82d3ep-30},
    {0x1.fd37914220b84p-1, 0x1.52e9d7b772791p-55, 0x1.fd37918000000p-1, -0x1.eefa3dd5a2c51p-28},
    {0x1.fd60d2da75c9ep-1, 0x1.36dedb314f0ebp-58, 0x1.fd60d30000000p-1, -0x1.2c51b0fb24849p-28},
    {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55, 0x1.fd88da0000000p-1, 0x1.e89292cf04139p-28},
    {0x1.fdafa7514538cp-1, 0x1.d97c45ca4d398p-59, 0x1.fdafa78000000p-1, -0x1.75d639fc4d077p-28},
    {0x1.fdd539ff1f456p-1, -0x1.ab13cbbec1781p-56, 0x1.fdd53a0000000p-1, -0x1.c17546ac4f2f0p-34},
    {0x1.fdf9922f73307p-1, 0x1.a5e0abd3a9b65p-56, 0x1.fdf9920000000p-1, 0x1.7b99839a5e0acp-28},
    {0x1.fe1cafcbd5b09p-1, 0x1.a23e3202a884ep-57, 0x1.fe1cb00000000p-1, -0x1.a1527b72ee0e7p-28},
    {0x1.fe3e92be9d886p-1, 0x1.afeb2e264d46bp-57, 0x1.fe3e928000000p-1, 0x1.f4ec430d7f597p-28},
    {0x1.fe5f3af2e3940p-1, 0x1.b213f18c9cf17p-55, 0x1.fe5f3b0000000p-1, -0x1.a38d7f26f6074p-30},
    {0x1.fe7ea85482d60p-1, 0x1.34b085c1828f7p-56, 0x1.fe7ea88000000p-1, -0x1.5be94fecb4f7ap-28},
    {0x1.fe9cdad01883ap-1, 0x1.521ecd0c67e35p-57, 0x1.fe9cdb0000000p-1, -0x1.7f3be2f56f099p-28},
    {0x1.feb9d2530410fp-1, 0x1.9d429eeda9bb9p-58, 0x1.feb9d28000000p-1, -0x1.67df78798af58p-28},
    {0x1.fed58ecb673c4p-1, -0x1.e6e462a7ae686p-56, 0x1.fed58f0000000p-1, -0x1.a4c61e1e6e463p-28},
    {0x1.fef0102826191p-1, 0x1.3c3ea4f30addap-56, 0x1.fef0100000000p-1, 0x1.4130c893c3ea5p-28},
    {0x1.ff095658e71adp-1, 0x1.01a8ce18a4b9ep-55, 0x1.ff09568000000p-1, -0x1.38c7295fcae64p-28},
    {0x1.ff21614e131edp-1, -0x1.de692a1673530p-55, 0x1.ff21618000000p-1, -0x1.8f6709bbcd254p-28},
    {0x1.ff3830f8d575cp-1, -0x1.95e1e79d335f7p-56, 0x1.ff38310000000p-1, -0x1.caa290caf0f3dp-31},
    {0x1.ff4dc54b1bed3p-1, -0x1.c1169ccd1e92ep-55, 0x1.ff4dc58000000p-1, -0x1.a72096b822d3ap-28},
    {0x1.ff621e3796d7ep-1, -0x1.c57bc2e24aa15p-57, 0x1.ff621e0000000p-1, 0x1.bcb6bef1d421fp-28},
    {0x1.ff753bb1b9164p-1, -0x1.7c330129f56efp-56, 0x1.ff753b8000000p-1, 0x1.8dc8b1e83ccffp-28},
    {0x1.ff871dadb81dfp-1, 0x1.8b1c676208aa4p-56, 0x1.ff871d8000000p-1, 0x1.6dc0ef98b1c67p-28},
    {0x1.ff97c4208c014p-1, 0x1.52ab2b947e843p-57, 0x1.ff97c40000000p-1, 0x1.04600a0a95596p-28},
    {0x1.ffa72effef75dp-1, -0x1.8b4cdcdb25956p-55, 0x1.ffa72f0000000p-1, -0x1.08a362d33736dp-37},
    {0x1.ffb55e425fdaep-1, 0x1.6da7ec781c225p-55, 0x1.ffb55e8000000p-1, -0x1.ed0128d24b027p-28},
    {0x1.ffc251df1d3f8p-1, 0x1.7a7d209f32d43p-56, 0x1.ffc2520000000p-1, -0x1.071603e8582dfp-28},
    {0x1.ffce09ce2a679p-1, -0x1.7bd62ab5ee228p-55, 0x1.ffce0a0000000p-1, -0x1.8eacc3af7ac55p-28},
    {0x1.ffd886084cd0dp-1, -0x1.1354d4556e4cbp-55, 0x1.ffd8860000000p-1, 0x1.099a19765595dp-30},
    {0x1.ffe1c6870cb77p-1, 0x1.89aa14768323ep-55, 0x1.ffe1c68000000p-1, 0x1.c32ddd89aa147p-31},
    {0x1.ffe9cb44b51a1p-1, 0x1.5b43366df6670p-56, 0x1.ffe9cb8000000p-1, -0x1.da572f6a4bccap-28},
    {0x1.fff0943c53bd1p-1, -0x1.47399f361d158p-55, 0x1.fff0940000000p-1, 0x1.e29de85718cc2p-28},
    {0x1.fff62169b92dbp-1, 0x1.5dda3c81fbd0dp-55, 0x1.fff6218000000p-1, -0x1.646d24a88970ep-29},
    {0x1.fffa72c978c4fp-1, -0x1.22cb000328f91p-55, 0x1.fffa730000000p-1, -0x1.b439d8a459600p-28},
    {0x1.fffd8858e8a92p-1, 0x1.359c71883bcf7p-55, 0x1.fffd888000000p-1, -0x1.38bab6d94c71dp-28},
    {0x1.ffff621621d02p-1, -0x1.6acfcebc82813p-56, 0x1.ffff620000000p-1, 0x1.621d01d2a6063p-29},
    {0x1.0000000000000p+0, 0x0.0p+0, 0x1.0000000000000p+0, 0x0.0p+0},
};

// pi/1024 in three parts, the first two of 29 bits so that n * part is exact
// for |n| < 2^24, the whole within 2^-114 of pi/1024.
constexpr double kStepsPerRadian = 0x1.45f306dc9c883p+8;  // 1024 / pi
// k has at most 24 bits and these parts 29, so each product fits in 53 bits and is exact. kStep2
// is rounded up, which makes kStep3 negative. The product with kStep3 is rounded, and its error
// belongs to the bound given for sinModerate.
constexpr double kStep1 = 0x1.921fb54000000p-9, kStep2 = 0x1.10b4612000000p-39, kStep3 = -0x1.676733ae8fe48p-69;
// 32768 times 1024/pi is about 10680707, comfortably below 2^24 = 16777216. Raising the limit
// beyond that would make the products with the first two parts inexact. showSin, showCos and
// sinMany test it before calling sinModerate.
constexpr double kModerateLimit = 32768.0;  // |n| below 2^24

// |v|, and v with its sign turned when the top bit of flip is set, by bits:
// no branch on the quadrant, which changes unpredictably from call to call.
inline double absolute(double v) { return bitCast<double>(bitCast<std::uint64_t>(v) & ~(std::uint64_t(1) << 63)); }
// Only bit 63 of flip counts, so a caller shifts the bit it cares about up there: a shift by 63
// tests bit 0 of the quadrant and a shift by 62 tests bit 1, with the stray lower bits masked off.
// The sign of a zero is flipped as well.
inline double flipSign(double v, std::uint64_t flip) {
    return bitCast<double>(bitCast<std::uint64_t>(v) ^ (flip & (std::uint64_t(1) << 63)));
}

// sin(x + quarter pi/2) for 2^-27 <= |x| < kModerateLimit into result, or
// false: when its error bound could change the rounding (about one argument
// in 5000), or when the result is below 2^-16 near a multiple of pi, where
// the three-part reduction is not accurate enough.
//
// The error, with |B| <= 1, |u| <= 2^-9.35 and |A| >= 2 |u| unless A is 0:
// u within 2^-96 (n times the parts' 2^-122, and rounding n Step3); the
// three small products of B u each rounded by less than 2^-88; A u^2/2
// rounded three times, 2^-71 of A; the sum of lo rounded four times at
// 2^-19.7 of A, 2^-70.6 of A. The result is at least |A|/2, or at least
// 2^-16 when A is 0, so all this stays below 2^-68.5 of it (2^-70.3 the
// largest seen over ten million arguments); the test allows 2^-66.
inline bool sinModerate(double x, int quarter, double& result) {
    // For x = 1, 1024/pi gives 325.95, so k is 326 and u is 1 - 1.000155 = -0.000155. The sine
    // starts from entry 326, and the correction is so small that a few series terms suffice.
    const double k = nearestInteger(x * kStepsPerRadian);
    // Adding quarter turns to the integer count rather than to x introduces no rounding. This is
    // how the cosine shares the code: for cos 1, n is 326 + 512 = 838, which gives j = 326 in
    // quadrant 1.
    const int n = static_cast<int>(k) + quarter * kQuarterSteps;
    // The mask yields the floor-style remainder also for negative n, as the quadrant below does: n
    // = -1 gives j = 511 in the quadrant before 0, not -1 in quadrant 0.
    const int j = n & (kQuarterSteps - 1);
    // Going through the unsigned 32-bit type makes the shift well defined and drops high bits that
    // stand for whole turns. For n = -1 the low two bits of q come out as 3: the value is then
    // minus entry 512 - 511 = 1, that is, -sin(pi/1024) as it should be.
    const std::uint64_t q = static_cast<std::uint32_t>(n) >> 9;  // the quadrant modulo 2^23
    // x - k Step1 is exact: the two are within a factor of two of each other
    // (or k is 0). ul is not below half an ulp of uh: it is up to 2^-44 (k
    // Step3). In odd quadrants u changes sign.
    const DD u0 = twoSum(x - k * kStep1, -(k * kStep2));
    // Both parts of u change sign together, which keeps their sum exact. k, and not n, multiplies
    // the step, because the quarter turns added for the cosine are not part of x.
    const double uh = flipSign(u0.hi, q << 63), ul = flipSign(u0.lo - k * kStep3, q << 63);
    // In an odd quadrant cos(j s + u) = sin((512 - j) s - u), with s the step, so the mirrored
    // index and the reversed u reduce it to the even case. For cos 1 the index is 512 - 326 = 186:
    // sin(0.57064) = 0.54017, plus 0.8416 times 0.000155, gives 0.5403.
    const int aIndex = q & 1 ? kQuarterSteps - j : j;
    const QuarterSine& a = kQuarterSine[aIndex];
    const QuarterSine& b = kQuarterSine[kQuarterSteps - aIndex];
    // When A is zero the result is about u itself, so an absolute error of the reduction is no
    // longer small beside it. This also turns away tiny sine arguments: x = 2^-20 has k = 0 and u
    // = x, and goes to the slower path with its four-part reduction.
    if (a.hi == 0.0 && uh > -0x1p-16 && uh < 0x1p-16) return false;
    // u1: uh on the grid of 2^-36, so at most 27 bits below 2^-9.
    const double u1 = (uh + 0x1.8p16) - 0x1.8p16, u2 = uh - u1;
    // From here on the series is that of sinQuadrant on a finer grid: |u| is at most about 0.00153
    // instead of 0.00195, so the same number of terms leaves a smaller remainder.
    const double z = uh * uh;
    const double cosTail = z * z * (1.0 / 24.0 - z * (1.0 / 720.0)) - uh * ul;  // cos u - 1 + u^2/2
    // sin u - u with the first-order term of ul, -u^2/2 ul.
    const double sinTail = z * (uh * (-1.0 / 6.0 + z * (1.0 / 120.0 - z * (1.0 / 5040.0))) - 0.5 * ul);
    const double small = a.hi * cosTail + b.hi * sinTail;
    // |A| >= sin(pi/1024) > |B u1| unless A is 0: the quick sum is exact.
    const DD lead = quickTwoSum(a.hi, b.hi26 * u1);
    // u1 and u2 together equal uh exactly, so b.hi26 * u1 in the lead plus b.hi26 * u2 and b.rest
    // * uh here make up B times uh, and b.hi * ul adds the low part of u. These are below 2^-35
    // and are added to each other before the larger u^2 term. Moving one into the lead would make
    // its product or its quick sum inexact.
    const double lo = lead.lo + (a.lo + ((b.hi26 * u2 + b.rest * uh + b.hi * ul) + (small - 0.5 * a.hi * z)));
    double y;
    // The candidate stays in a local, so result is untouched on failure. Callers then compute the
    // value afresh by the slow path.
    if (!roundsSafely(lead.hi, lo, absolute(lead.hi) * 0x1p-66, y)) return false;
    // Bit 1 of the quadrant moves to the top and sets the sign. For odd quadrants the sign of u
    // was handled earlier, and the two must not be merged: one acts on the argument, the other on
    // the value.
    result = flipSign(y, q << 62);  // minus in the quadrants 2 and 3
    return true;
}

// sin(x + quarter pi/2) of n arguments, the moderate ones inline and the
// others by Slow (showSin or showCos).
template <int quarter, double (*Slow)(double)>
void sinMany(const double* in, double* out, int n) {
    // The slow function makes its own first attempt with sinModerate again, which costs a little
    // for the few arguments that fail and guarantees the same result as the single-value call. An
    // n of zero or less writes nothing.
    for (int i = 0; i < n; ++i) {
        // The input is copied before the output is written, so in and out may be the same array.
        const double x = in[i];
        const double size = absolute(x);
        double y;
        // The condition is written positively and then negated, so a NaN, for which both
        // comparisons are false, takes the slow route along with tiny, large and infinite values.
        // y is uninitialised until either sinModerate succeeds or Slow assigns it.
        if (!(size >= 0x1p-27 && size < kModerateLimit && sinModerate(x, quarter, y))) y = Slow(x);
        out[i] = y;
    }
}

// atan(t) for 0 <= t <= 1 (t to about 2^-104 of itself), by the nearest
// table point c = i/128 and atan t = atan c + atan u, u = (t - c) / (1 + t c).
DD atanUnit(DD t) {
    // t in [0, 1] gives an index from 0 to 128, all inside the table. A t.hi of exactly 1 with a
    // small positive low part still selects 128.
    const int i = static_cast<int>(nearestInteger(t.hi * 128.0));
    // A multiple of 1/128 up to 1 is exact in a double. The difference t - c is then at most 1/256
    // and the divisor at least 1, so |u| is at most 1/256 too.
    const double c = i * 0x1p-7;
    // t.hi - c is exact: the two are within a factor of two of each other.
    const DD u = div(twoSum(t.hi - c, t.lo), add(mul(t, c), 1.0));
    // atan u = u + u z (-1/3 + z/5 - z^2/7 + ...), z = u^2 <= 2^-16.
    const DD z = mul(u, u);
    // -1/3 needs its low part: rounded to one double it would be off by about 2^-56, and
    // multiplied by z, up to 2^-16, that would leave an error near 2^-71 of u, too coarse for the
    // path meant to settle the hard cases.
    constexpr DD kMinusThird = {-0x1.5555555555555p-2, -0x1.5555555555555p-56};
    const double zd = z.hi;
    // The later coefficients are multiplied by a further factor z, so their rounding shrinks by
    // another 2^-16 and plain double is enough for them. The first neglected term is z^5/13.
    const DD poly = add(kMinusThird, zd * (1.0 / 5.0 + zd * (-1.0 / 7.0 + zd * (1.0 / 9.0 - zd * (1.0 / 11.0)))));
    // The sum runs from the cubic correction to u to the table value, smallest first. For i = 0
    // the table value is zero and the result keeps the relative accuracy of u.
    return add(kAtanTable[i], add(u, mul(mul(u, z), poly)));
}

// atan2 of y and x, both finite and not both zero, as a double-double.
DD atan2Finite(DD y, DD x) {
    // The sign is read from the high parts, which decide it for a normalised pair. Both operands
    // are then made non-negative and the angle is found in the first quadrant.
    const bool yNegative = y.hi < 0.0, xNegative = x.hi < 0.0;
    if (yNegative) y = neg(y);
    if (xNegative) x = neg(x);
    DD a;
    // The quotient is kept at 1 or below, the range of the table, by dividing the smaller by the
    // larger; for y > x the identity atan(y/x) = pi/2 - atan(x/y) applies. This also keeps the
    // divisor nonzero: showAcos(0) arrives with x = 0 and divides by y = 1.
    if (y.hi <= x.hi)
        a = atanUnit(div(y, x));
    else
        a = add(kHalfPi, neg(atanUnit(div(x, y))));
    // The reflection for negative x must come before the sign of y. For y = 1 and x = -2 the
    // first-quadrant angle is 0.4636 and the result pi - 0.4636 = 2.6779; for y = -1 that whole
    // value is negated.
    if (xNegative) a = add(kPi, neg(a));
    return yNegative ? neg(a) : a;
}


// The fast path of atan2 for finite y and x, x not 0, of moderate size: the
// quotient, u and the sums in double-double, the series tail in double, an
// error below 2^-66 of the result; false when that could change the rounding.
bool atan2Fast(double y, double x, double& result) {
    // The work is done on magnitudes and the signs of x and y are applied at the end, in the same
    // order as in atan2Finite. Both values must already be scaled so that q * den and its error
    // term neither overflow nor underflow.
    const double ay = y < 0.0 ? -y : y, ax = x < 0.0 ? -x : x;
    const bool swapped = ay > ax;
    const double num = swapped ? ax : ay, den = swapped ? ay : ax;
    // t = num / den as q + tq.
    const double q = num / den;
    // q times den is formed exactly, so the remainder of the division can be computed without
    // error up to its own rounding.
    const DD back = twoProd(q, den);
    // num is within an ulp or so of back.hi, so the first subtraction is exact and the second
    // removes the rest of the product. Divided by den, this is what q lacks, and q + tq gives the
    // quotient to roughly twice the precision of a double.
    const double tq = ((num - back.hi) - back.lo) / den;
    // q is at most 1, since num is the smaller of the two magnitudes, so the index stays in the
    // table of 129 entries.
    const int i = static_cast<int>(nearestInteger(q * 128.0));
    const double c = i * 0x1p-7;
    // u = (t - c) / (1 + t c), as uh + ul.
    const double nh = q - c;  // exact: within a factor of two, or c = 0
    // The divisor 1 + t c is built as d.hi + dl. The product q c is exact and at most 1, so the
    // quick sum with 1 is valid, and the small tq * c joins the low part.
    const DD cp = twoProd(q, c);
    const DD d = quickTwoSum(1.0, cp.hi);
    const double dl = d.lo + (cp.lo + tq * c);
    // uh is the quotient from leading parts only. For q below 1/256, c is 0 and the divisor 1, so
    // uh is q and the correction ul below comes out as tq, which returns the quotient unchanged.
    const double uh = (nh + tq) / d.hi;
    const DD w = twoProd(uh, d.hi);
    // This is the remainder of that division: numerator minus uh times d.hi, exactly through w,
    // then plus tq and minus uh times the low part of the divisor. The order matters, since nh and
    // w.hi nearly cancel and must be subtracted first.
    const double ul = (((nh - w.hi) - w.lo) + tq - uh * dl) / d.hi;
    const double z = uh * uh;
    // The tail is at most z/3, about 2^-17.6 of u, so its rounding in plain double falls well
    // below the tolerance. Three terms are enough because z is at most 2^-16.
    const double tail = uh * z * (-1.0 / 3.0 + z * (1.0 / 5.0 - z * (1.0 / 7.0)));
    const DD base = kAtanTable[i];
    // uh can be larger than the table value, which is zero for index 0, so the sum must be the
    // kind that accepts either order.
    DD lead = twoSum(base.hi, uh);
    double lo = lead.lo + (base.lo + (ul + tail));
    // Swapping inverted the quotient, so the angle becomes pi/2 minus what was found. The high
    // parts are subtracted with their error kept and the low parts in plain double. This must
    // precede the reflection for negative x: for y = 3 and x = -1, atan(1/3) = 0.3217 becomes
    // 1.2490 and then pi - 1.2490 = 1.8925.
    if (swapped) {
        lead = twoSum(kHalfPi.hi, -lead.hi);
        lo = lead.lo + (kHalfPi.lo - lo);
    }
    if (x < 0.0) {
        lead = twoSum(kPi.hi, -lead.hi);
        lo = lead.lo + (kPi.lo - lo);
    }
    // lead.hi is not negative here because the sign of y has not been applied, so it serves
    // directly as the magnitude for the tolerance. The allowance 2^-64 is four times the stated
    // error bound.
    if (!roundsSafely(lead.hi, lo, lead.hi * 0x1p-64, result)) return false;
    // Negating after the rounding test gives the mirrored result exactly, so atan2 is odd in y to
    // the last bit.
    if (y < 0.0) result = -result;
    return true;
}
}  // namespace

// The cases are arranged by frequency, not by size: moderate arguments are tried first and leave
// at once when the rounding is certain. All others, including those that sinModerate refused, fall
// through to the special values and then to the table method on a fully reduced argument.
double showSin(double x) {
    const double size = absolute(x);
    double y;
    if (size >= 0x1p-27 && size < kModerateLimit && sinModerate(x, 0, y)) return y;
    // x - x is 0 for a finite x and NaN otherwise, so one test covers NaN and both infinities. It
    // has to precede the reductions, which convert k to an integer or take the exponent of x as
    // that of a normal number.
    if (!(x - x == 0.0)) return x - x;  // NaN for NaN and infinities
    // sin x is x - x^3/6 + ..., and for |x| < 2^-27 the cubic term is below 2^-56 of x, less than
    // half the gap to the neighbouring double. x itself is therefore the rounded sine, and a
    // negative zero keeps its sign.
    if (size < 0x1p-27) return x;
    int q;
    // The limit is written as two comparisons with the signed x, so it holds on both sides of
    // zero. Both reductions deliver the same form, a remainder and a quadrant from 0 to 3, and
    // sinQuadrant need not know which was used.
    const DD r = x > -kCodyWaiteLimit && x < kCodyWaiteLimit ? reduceHalfPi(x, q) : reduceLarge(x, q);
    return sinQuadrant(r, q);
}

// The cosine is a sine one quarter turn on, taken in integers: the 1 passed here is added to the
// step count of the fast path, and the slow path raises the quadrant. Adding pi/2 to x instead
// would round and ruin results near the zeros of the cosine.
double showCos(double x) {
    const double size = absolute(x);
    double y;
    if (size >= 0x1p-27 && size < kModerateLimit && sinModerate(x, 1, y)) return y;
    if (!(x - x == 0.0)) return x - x;
    // cos x is 1 - x^2/2 + ..., and below 2^-27 the subtracted term is less than 2^-55. Half the
    // gap under 1 is 2^-54, so the result rounds to exactly 1.
    if (size < 0x1p-27) return 1.0;
    int q;
    const DD r = x > -kCodyWaiteLimit && x < kCodyWaiteLimit ? reduceHalfPi(x, q) : reduceLarge(x, q);
    return sinQuadrant(r, q + 1);  // cos x = sin(x + pi/2)
}

// Each output equals that of showSin for the same input, bit for bit: the same tests lead to
// sinModerate, and the remainder goes through showSin itself. A caller can switch between the
// single and the array form without changing a picture.
void showSinMany(const double* in, double* out, int n) { sinMany<0, showSin>(in, out, n); }

// The template argument 1 must match showCos as the slow function. Pairing it with showSin would
// mix sines into the output for exactly those arguments that the fast path gives up.
void showCosMany(const double* in, double* out, int n) { sinMany<1, showCos>(in, out, n); }

// exp x is split as 2^scale times 2^(j/64) times e^r. For x = 1, k is 92 and r is 1 - 92 ln2/64 =
// 0.0036009; k gives scale 1 and j 28, and 2 * 1.354256 * 1.0036074 is 2.718282. The scale is
// applied after rounding where the result is normal, and before it where the result is subnormal.
double showExp(double x) {
    if (x != x) return x;
    // Positive infinity leaves here and negative infinity at the next test. What passes both is
    // finite with |k| at most about 68800, which keeps the conversion to int in range and meets
    // the 17-bit condition on k.
    if (x > 0x1.62e42fefa39efp+9) return __builtin_inf();  // above the largest double
    if (x < -0x1.74910d52d3052p+9) return 0.0;  // below half the smallest subnormal
    // For so small an x the sum rounds to 1, which is the correct result, and the reduction and
    // table are bypassed. Zero of either sign also ends here.
    if (x > -0x1p-54 && x < 0x1p-54) return 1.0 + x;
    // x = k ln2/64 + r with |r| <= ln2/128: ln2/64 in three parts, the first
    // two of 36 bits so that k * part is exact for |k| < 2^17.
    constexpr double kL1 = 0x1.62e42fefap-7, kL2 = 0x1.cf79abc9ep-46, kL3 = 0x1.d9cc01f97b57ap-85;
    // The factor is 64 / ln 2. If it rounds k to the neighbour at a near tie, r is just slightly
    // beyond ln2/128, which the series tolerates, because r is computed from the chosen k.
    const double k = nearestInteger(x * 0x1.71547652b82fep+6);
    DD r = twoSum(x - k * kL1, -(k * kL2));  // x - k L1 exact, as in the sine's reduction
    // The third part is added with its error kept. Since |r| may be small compared with x, what
    // matters is its absolute error, which becomes the relative error of the exponential.
    r = add(r, -(k * kL3));
    const int ki = static_cast<int>(k);
    // For negative k the mask still gives 0 to 63: k = -1 yields j = 63.
    const int j = ki & 63;
    // Subtracting j first makes the division exact. Plain ki / 64 truncates toward zero and would
    // give 0 for k = -1, where the scale must be -1: 2^(63/64) times 2^-1 is 2^(-1/64).
    const int scale = (ki - j) / 64;
    const DD t = kExp2Table[j];
    // The lower bound is strict because v can be slightly below 1 when j is 0 and r is negative.
    // At scale -1022 the product would then be subnormal and round a second time. Scales above
    // 1000 are left to the code below, which applies them in two factors.
    if (scale > -1022 && scale <= 1000) {
        // Fast path: T (1 + r + r^2/2 + ...) with T r exact and the rest in
        // plain double, an error below 2^-65 of the result.
        const double rh = r.hi;
        // This is e^r - 1 - r. The final rh * r.lo is the cross term of r^2/2; further effects of
        // the low part are far below the error bound.
        const double tail = rh * rh * (0.5 + rh * (1.0 / 6.0 + rh * (1.0 / 24.0 + rh * (1.0 / 120.0 + rh * (1.0 / 720.0))))) +
                            rh * r.lo;
        const DD p = twoProd(t.hi, rh);
        // The table value is at least 1 and its product with r under 0.011, so lead.hi stays
        // positive and can be used as the magnitude in the rounding test.
        const DD lead = twoSum(t.hi, p.hi);
        // lo collects the rounding of the lead, the low part of the table value, the error of the
        // exact product, and the table value times the tail and the low part of r. Only t.lo times
        // the tail and t.lo times r.lo are missing, both too small to count.
        const double lo = lead.lo + (t.lo + p.lo + (t.hi * tail + (t.hi * r.lo + t.lo * rh)));
        double y;
        // y is already the rounded significand, and multiplying it by a power of two is exact as
        // long as the result is normal, which the range of scale ensures.
        if (roundsSafely(lead.hi, lo, lead.hi * 0x1p-64, y)) return y * powerOfTwo(scale);
    }
    // exp r - 1 = r + r^2/2 + r^3 (1/6 + r/24 + ...), r^3/6 < 2^-25.
    const DD halfSquare = mul(mul(r, r), 0.5);
    // The cubic and higher terms are below 2^-25, so rounding them in plain double costs about
    // 2^-78, well below what is needed to settle a case that the fast path left open.
    const double rd = r.hi;
    const double cubic = rd * rd * rd * (1.0 / 6.0 + rd * (1.0 / 24.0 + rd * (1.0 / 120.0 + rd * (1.0 / 720.0))));
    const DD em1 = add(add(r, halfSquare), cubic);
    // T is added after T times (e^r - 1) has been formed, so the part that carries the error is
    // small. Multiplying T by a double-double 1 + (e^r - 1) would round at the size of the full
    // result.
    const DD v = add(t, mul(t, em1));
    // Near the top, x just below the overflow limit gives k = 65536, so j is 0 and scale is 1024,
    // which powerOfTwo cannot represent. Taking 2^24 first and 2^1000 second keeps the
    // intermediate values finite, as the significand is then just below 1.
    if (scale > -1022) {
        // 2^1024 is not a double: scale in two steps at the top.
        if (scale > 1000) return (v.hi + v.lo) * powerOfTwo(scale - 1000) * 0x1p1000;
        return (v.hi + v.lo) * powerOfTwo(scale);
    }
    // A subnormal result, a whole number of 2^-1074: round v 2^(scale + 1074)
    // to the nearest integer (ties to even) from both of its parts.
    const double f = powerOfTwo(scale + 1074);
    // Scaling by a power of two loses nothing, so wHi + wLo is the result counted in units of
    // 2^-1074. Rounding v.hi + v.lo to a double and then letting the final product round again
    // could go wrong at a near tie; keeping both parts allows a single rounding.
    const double wHi = v.hi * f, wLo = v.lo * f;
    double n = nearestInteger(wHi);
    // d is the distance from the chosen integer to the full value, low part included.
    // nearestInteger saw wHi alone, so this may exceed a half.
    const double d = (wHi - n) + wLo;
    // With wHi = 2.5 the even neighbour 2 is chosen first. If wLo is 2^-52, d is just over 0.5 and
    // n becomes 3; if wLo is 0, it is a true tie and the even 2 stays. Halving n, rounding and
    // doubling gives n back only when n is even, which makes it a parity test.
    if (d > 0.5 || (d == 0.5 && nearestInteger(n * 0.5) * 2.0 != n)) n += 1.0;
    else if (d < -0.5 || (d == -0.5 && nearestInteger(n * 0.5) * 2.0 != n)) n -= 1.0;
    // n is a whole number of the smallest subnormal, so the product is exact. n = 0 gives zero,
    // and n = 2^52 gives the smallest normal number, so crossing into the normal range needs no
    // special treatment.
    return n * 0x1p-1074;
}

// Special values are removed in stages: NaN, infinite y, then infinite x or zero y, then zero x.
// What remains is finite and nonzero in both arguments, which atan2Fast requires. Changing the
// order would let, say, two infinities reach the test that expects a finite y.
double showAtan2(double y, double x) {
    if (x != x || y != y) return x + y;
    const double inf = __builtin_inf();
    if (y == inf || y == -inf) {
        // With both infinite the angle is a diagonal, pi/4 or 3 pi/4; with finite x it is a right
        // angle. Dividing kPi.hi by 4 only changes the exponent, so it is the double nearest to
        // pi/4.
        const double a = x == inf ? kPi.hi / 4.0 : x == -inf ? kThreeQuarterPi : kHalfPi.hi;
        return y > 0.0 ? a : -a;
    }
    // x may also be zero here as long as y is zero too, so atan2 of two zeros is settled by signs
    // alone and does not divide.
    if (x == inf || x == -inf || y == 0.0) {
        // atan2(+-0, x) and atan2(y, +-inf): +-0 toward positive x, +-pi toward negative x.
        const bool toNegative = x == -inf || (x == 0.0 ? __builtin_signbit(x) : x < 0.0);
        // For x = 0 the direction came from the sign bit, because -0.0 < 0.0 is false: atan2(0,
        // -0.0) is pi and atan2(0, 0.0) is 0.
        const double a = toNegative ? kPi.hi : 0.0;
        // The sign bit of y is used rather than a comparison, so that atan2(-0.0, 1) is -0.0 and
        // atan2(-0.0, -1) is -pi.
        return __builtin_signbit(y) ? -a : a;
    }
    // y is nonzero and finite here, so the angle is a right angle with the sign of y. Returning
    // now keeps a zero x out of atan2Fast.
    if (x == 0.0) return y > 0.0 ? kHalfPi.hi : -kHalfPi.hi;
    // Bring both into the range where products cannot overflow or underflow.
    const double ay = y < 0.0 ? -y : y, ax = x < 0.0 ? -x : x;
    // The larger magnitude decides, and both numbers get the same factor, so their quotient does
    // not change.
    const double big = ay > ax ? ay : ax;
    double f = 1.0;
    // Even the largest double, just under 2^1024, becomes less than 2^424 and so stays clear of
    // the 2^995 limit in split. At the other end 2^-1074 is raised to 2^-474, which leaves room
    // for the error terms of the products. A power of two changes no significand bits of the
    // larger value.
    if (big > 0x1p500) f = 0x1p-600;
    else if (big < 0x1p-500) f = 0x1p600;
    double result;
    if (atan2Fast(y * f, x * f, result)) return result;
    // Reached when the fast result was too close to a rounding boundary. The same scaled values
    // are used with zero low parts, and the signs are handled again from scratch, since nothing of
    // the failed attempt is kept.
    const DD a = atan2Finite({y * f, 0.0}, {x * f, 0.0});
    return a.hi + a.lo;
}

// acos x is the angle of the point (x, sqrt(1 - x^2)) on the unit circle. For x = 0.5 the height
// is sqrt(0.75) = 0.8660, and pi/2 - atan(0.57735) = 1.0472. The angle stays well conditioned near
// x = 1 and x = -1, where a series in x would not be.
double showAcos(double x) {
    if (x != x) return x;
    if (x > 1.0 || x < -1.0) return __builtin_nan("");  // outside [-1, 1]
    // acos x = atan2(sqrt(1 - x^2), x), 1 - x^2 formed exactly.
    const DD square = twoProd(x, x);
    // The high part of the square is subtracted with its rounding error kept, and the low part
    // follows. Near |x| = 1 the first subtraction cancels most bits, and the low part of the
    // square then supplies a large share of the result.
    const DD oneMinus = add(twoSum(1.0, -square.hi), -square.lo);
    // This is zero only at x = 1 and x = -1, because for any smaller |x| the difference is at
    // least about 2^-53. Returning here also spares sqrtDD a division by zero.
    if (oneMinus.hi == 0.0) return x > 0.0 ? 0.0 : kPi.hi + kPi.lo;
    // atan2Finite is called directly, without the fast path, because the square root is a
    // double-double and atan2Fast takes plain doubles. It also accepts x = 0. The square root is
    // not negative, so the result lies between 0 and pi.
    const DD a = atan2Finite(sqrtDD(oneMinus), {x, 0.0});
    return a.hi + a.lo;
}

// The extended format: a 64-bit value is rounded from an exact (or ~106-bit)
// expansion h + m + l, h the leading double. The 64-bit grid of the value's
// binade has spacing q = 2^(e - 63); h is a multiple of 2q, so the rounded
// value is h + n q with n the nearest integer to (m + l) / q, and n's parity
// is the parity of the whole significand.
namespace {

// The exponent e for which 2^e <= |h| < 2^(e + 1): 6.0 gives 2 and 0.75 gives -1. The sign bit is
// masked off. Zero would give -1023, so roundTo64 returns before asking.
int binadeOf(double h) {
    std::uint64_t bits;
    std::memcpy(&bits, &h, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}

// True when all fraction bits are zero, whatever the sign or exponent. Zero passes this test as
// well, but roundTo64 has dealt with it by then.
bool isPowerOfTwo(double h) {
    std::uint64_t bits;
    std::memcpy(&bits, &h, sizeof bits);
    return (bits & 0xfffffffffffffULL) == 0;
}

// h + m + l rounded to 64 bits, ties to even: |m| at most about ulp(h)/2, |l|
// below ulp(m) (l carries what lies beyond the double-double h + m).
Extended roundTo64(double h, double m, double l) {
    // A zero leading part means the whole value is zero for the sums passed in, and no binade
    // could be determined for it.
    if (h == 0.0) return {0.0, 0.0};
    int e = binadeOf(h);
    // The sign of what follows h tells on which side of h the value lies. m decides unless it is
    // zero, when l is the whole remainder.
    const double rest = m != 0.0 ? m : l;
    // For h = 1 and m = -2^-60 the value is just under 1, in the binade of 1/2, where the 64-bit
    // spacing is 2^-64 rather than 2^-63. Keeping the exponent of h would round to a grid twice
    // too coarse. With nothing after h the value is h itself and the exponent stays.
    if (isPowerOfTwo(h) && (h > 0.0) != (rest > 0.0) && rest != 0.0) --e;  // just below a power of two
    // Both powers must be representable by powerOfTwo, which limits h to exponents of -959 and
    // above.
    const double q = powerOfTwo(e - 63), perQ = powerOfTwo(63 - e);
    // m in units of the grid is about 1024 at most, since a 64-bit significand has eleven bits
    // more than a double's 53. The scaling is exact, and the number is far inside the range of
    // nearestInteger.
    const double f = m * perQ;
    double n = nearestInteger(f);
    const double t = f - n;  // exact, |t| <= 1/2
    // The low bit of the full 64-bit significand is needed for ties. h contributes an even
    // multiple of q, so looking at n alone is enough.
    const bool odd = nearestInteger(n * 0.5) * 2.0 != n;
    // The exact remainder is (t + l / q) q; compare it with the two midpoints.
    const DD above = twoSum(t - 0.5, l * perQ);
    // The two sums measure how far the remainder lies beyond +1/2 and -1/2. twoSum is used because
    // the sign must be right even when l is tiny beside t - 0.5, or when the two nearly cancel;
    // its high part is zero only if the sum is exactly zero.
    const DD below = twoSum(t + 0.5, l * perQ);
    // With t = 1/2 and a small positive l the value is past the midpoint although m alone looked
    // like a tie, so n moves up. With l negative it stays. On an exact tie only an odd n moves,
    // and it lands on the even neighbour.
    if (above.hi > 0.0 || (above.hi == 0.0 && odd)) n += 1.0;
    else if (below.hi < 0.0 || (below.hi == 0.0 && odd)) n -= 1.0;
    // The exact sum is split again so that hi is the nearest double to the 64-bit value and lo the
    // rest. h + n q may round to a different double than h, so h cannot simply be returned as hi;
    // extendedTruncate depends on this form.
    const DD r = twoSum(h, n * q);
    return {r.hi, r.lo};
}

// sin u and cos u - 1 for |u| <= 1/500 to about 2^-106 of u and u^2: the
// series in z = u^2, with the factors that still need more than a double's
// precision (1/6 and 1/120, 1/2 and 1/24) held as double-doubles.
void sinCosSmall(DD u, DD& sinU, DD& cosMinusOne) {
    // These pairs are 1/6, 1/120 and 1/24 to about twice double precision. The coefficients after
    // them are multiplied by higher powers of z: with z at most 2^-18, the rounding of the z/5040
    // part reaches sin u at only about 2^-119 of it.
    constexpr DD kSixth = {0x1.5555555555555p-3, 0x1.5555555555555p-57};
    constexpr DD kOneTwentieth = {0x1.1111111111111p-7, 0x1.1111111111111p-63};  // 1/120
    constexpr DD kTwentyFourth = {0x1.5555555555555p-5, 0x1.5555555555555p-59};
    const DD z = mul(u, u);
    const double zd = z.hi;
    // sin u = u + u z (-1/6 + z (1/120 + z (-1/5040 + z (1/9! - z/11!))))
    const DD r = add(kOneTwentieth, zd * (-1.0 / 5040.0 + zd * (1.0 / 362880.0 - zd * (1.0 / 39916800.0))));
    // The correction u z (...) is formed completely and then added to u, so a tiny u keeps its
    // relative accuracy. The same sum as one factor 1 + z (...) times u would round once more at
    // full size.
    sinU = add(u, mul(mul(u, z), add(neg(kSixth), mul(z, r))));
    // cos u - 1 = z (-1/2 + z (1/24 + z (-1/720 + z (1/8! - z/10!))))
    const DD t = add(kTwentyFourth, zd * (-1.0 / 720.0 + zd * (1.0 / 40320.0 - zd * (1.0 / 3628800.0))));
    // cos u - 1 is returned, and not cos u, since near 1 the small difference would lose its low
    // bits. With z as an outer factor its error is relative to u^2.
    cosMinusOne = mul(z, add(mul(z, t), -0.5));
}
}  // namespace

// As an example, let a be 1 + 2^-63 and b be 3. The exact product is 3 + 3 * 2^-63, the grid
// spacing at 3 is 2^-62, and the excess is 1.5 units: a tie, which goes to the even 2, so the
// result is 3 + 2^-61. A zero product leaves through the zero test in roundTo64.
Extended extendedMultiply(Extended a, double b) {
    // a.hi b + a.lo b, both products exact, gathered into h + m + l.
    const DD p = twoProd(a.hi, b), q = twoProd(a.lo, b);
    // Four exact terms are distilled into three: the two middle-sized ones are added first, their
    // sum joins the leading product, and the errors are passed down. Each step keeps its error,
    // because a bit lost here could turn a tie into a non-tie.
    const DD t = twoSum(p.lo, q.hi);
    // a.lo is at most about half an ulp of a.hi, so the middle sum is far below p.hi and the quick
    // sum is allowed.
    const DD hm = quickTwoSum(p.hi, t.hi);
    const DD u = twoSum(t.lo, q.lo);
    const DD m = twoSum(hm.lo, u.hi);
    // Only this last addition is rounded. It combines the two smallest errors, which matter just
    // for deciding on which side of a midpoint the value lies.
    return roundTo64(hm.hi, m.hi, m.lo + u.lo);
}

// n must not be negative. Zero is returned directly because sqrtDD would divide by the root. A
// perfect square such as 4 gives the root 2 with a zero correction, and roundTo64 passes it
// through unchanged.
Extended extendedSqrt(double n) {
    if (n == 0.0) return {0.0, 0.0};
    const DD s = sqrtDD({n, 0.0});
    // The third term is zero: the double-double root already holds about 106 bits, far more than
    // the 64 to be kept.
    return roundTo64(s.hi, s.lo, 0.0);
}

// The scheme is that of sinQuadrant without a fast path: the argument may have 64 bits, and the
// result is rounded to 64, so all leading terms are held in double-double from the start. k is
// found from the high part alone, which is near enough since it need only be the nearest integer
// or its neighbour.
Extended extendedSin(Extended x) {
    // x = k pi/2 + r as in reduceHalfPi, with the low part of x added in.
    const double k = nearestInteger(x.hi * kTwoOverPi);
    DD r = twoSum(x.hi - k * kP1, -(k * kP2));  // x.hi - k P1 exact for k <= 5
    // The low part of x is added once the large multiple of pi/2 has been removed. By then r is at
    // most about pi/4, and x.lo is no longer negligible at the precision wanted.
    r = add(r, x.lo);
    r = add(r, -(k * kP3));
    // Unlike reduceHalfPi, which folds the last parts into lo in plain double when r is not small,
    // each part is added here with its error kept, because 64 result bits leave less to spare.
    r = add(r, -(k * kP4));
    const int q = static_cast<int>(k) & 3;
    // sin(r + q pi/2) = +-(A + B sin u + A (cos u - 1)) around the table
    // point a = i/256, u = r - a, (A, B) as in sinQuadrant.
    const int i = static_cast<int>(nearestInteger(r.hi * 256.0));
    // The table holds angles from 0 up, so a negative index is looked up by its magnitude and the
    // sine is negated, both parts at once. Branches are used here instead of the sign table of
    // sinQuadrant; the values are the same.
    const bool negative = i < 0;
    const DD* entry = kSinCosTable[negative ? -i : i];
    const DD sinA = negative ? neg(entry[0]) : entry[0], cosA = entry[1];
    // An odd quadrant starts from cos a with slope -sin a. For q = 1 this gives cos a - sin a sin
    // u + cos a (cos u - 1), which is cos(a + u).
    const DD a = q & 1 ? cosA : sinA;
    const DD b = q & 1 ? neg(sinA) : cosA;
    DD sinU, cosMinusOne;
    // r.hi - i/256 is exact, and twoSum renormalises it with r.lo, so that sinCosSmall gets a pair
    // its multiplications can rely on, also after most of r.hi has cancelled.
    sinCosSmall(twoSum(r.hi - i * 0x1p-8, r.lo), sinU, cosMinusOne);
    // The two corrections are added to each other before they join the table value, so the
    // rounding of the products stays small relative to the final sum.
    DD v = add(a, add(mul(b, sinU), mul(a, cosMinusOne)));
    // Negating before the rounding is equivalent to doing so after it, since roundTo64 treats both
    // signs alike and breaks ties to even.
    if (q & 2) v = neg(v);
    // roundTo64 expects its second argument to be at most about half an ulp of the first, and this
    // step makes sure of it whatever form the sum was left in.
    v = quickTwoSum(v.hi, v.lo);
    return roundTo64(v.hi, v.lo, 0.0);
}

// Rounds toward zero, like a cast, but for the two-part value. x.hi must lie within the range of
// int, because the cast is made before any check.
int extendedTruncate(Extended x) {
    // hi is the value rounded to a double, so only an integral hi can lie on
    // the other side of an integer from the value.
    int n = static_cast<int>(x.hi);
    // With hi = 3 and lo = -2^-62 the value is just under 3 and must give 2, although the cast of
    // hi gives 3. A fractional hi such as 2.75 needs no care, as lo is too small to carry it
    // across an integer.
    if (static_cast<double>(n) == x.hi) {
        // The step is toward zero in both cases: a positive value loses one, and hi = -3 with a
        // positive lo becomes -2. When lo points away from zero, or is zero, the cast was already
        // right.
        if (x.hi > 0.0 && x.lo < 0.0) --n;
        else if (x.hi < 0.0 && x.lo > 0.0) ++n;
    }
    return n;
}
