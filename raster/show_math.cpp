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
// Tables hold the double-double nearest to sin and cos of i/256, atan of
// i/128 and 2^(i/64); a short Taylor series covers the distance to the nearest
// table point, with its small higher terms in plain double. Each function
// first sums in plain double all but its leading exact product and keeps
// that result when its error bound cannot move the rounding; otherwise it
// forms the sum in double-double.
#include "raster/show_math.h"

#include <cstdint>
#include <cstring>

namespace {

struct DD {
    double hi, lo;
};

// a + b exactly, when |a| >= |b| or a is 0.
inline DD quickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a + b exactly, for any a and b.
inline DD twoSum(double a, double b) {
    const double s = a + b;
    const double bv = s - a;
    return {s, (a - (s - bv)) + (b - bv)};
}

// a = hi + lo with 26-bit halves (Veltkamp); |a| below 2^995.
inline void split(double a, double& hi, double& lo) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    hi = c - (c - a);
    lo = a - hi;
}

// a * b exactly (Dekker), for products far from overflow and underflow.
inline DD twoProd(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DD add(DD a, DD b) {
    DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    s = quickTwoSum(s.hi, s.lo + t.hi);
    return quickTwoSum(s.hi, s.lo + t.lo);
}

inline DD add(DD a, double b) {
    const DD s = twoSum(a.hi, b);
    return quickTwoSum(s.hi, s.lo + a.lo);
}

inline DD neg(DD a) { return {-a.hi, -a.lo}; }

inline DD mul(DD a, DD b) {
    const DD p = twoProd(a.hi, b.hi);
    return quickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DD mul(DD a, double b) {
    const DD p = twoProd(a.hi, b);
    return quickTwoSum(p.hi, p.lo + a.lo * b);
}

inline DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = add(a, neg(mul(b, q1)));
    const double q2 = r.hi / b.hi;
    r = add(r, neg(mul(b, q2)));
    const double q3 = r.hi / b.hi;
    return add(quickTwoSum(q1, q2), q3);
}

inline DD sqrtDD(DD a) {
    const double s = __builtin_sqrt(a.hi);
    const DD e = add(a, neg(twoProd(s, s)));
    return quickTwoSum(s, e.hi / (2.0 * s));
}

// x rounded to an integer (ties to even) for |x| < 2^51.
inline double nearestInteger(double x) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return (x + kShift) - kShift;
}

// 2^e for -1022 <= e <= 1023.
inline double powerOfTwo(int e) {
    const std::uint64_t bits = static_cast<std::uint64_t>(e + 1023) << 52;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Whether hi + lo rounds to the same double whichever way an error of up to
// eps moves lo: then hi + lo is the correctly rounded value.
inline bool roundsSafely(double hi, double lo, double eps, double& result) {
    const double up = hi + (lo + eps), down = hi + (lo - eps);
    result = up;
    return up == down;
}

constexpr DD kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr DD kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;

constexpr int kSinCosEntries = 203;  // i / 256 up to 0.789, past pi / 4
constexpr int kAtanEntries = 129;    // i / 128 up to 1
constexpr int kExp2Entries = 64;     // 2^(i / 64)

// The tables: each entry the double-double nearest to its value.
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
    const bool negative = x < 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1075;  // x = m 2^e, e >= -32
    const std::uint64_t m = (bits & 0xfffffffffffffULL) | 0x10000000000000ULL;
    const int first = e >= 2 ? (e - 2) / 32 : 0;  // words before it give multiples of 4
    constexpr int kWords = 8;
    std::uint32_t p[kWords + 2] = {};  // m times the window, least significant limb first
    const std::uint64_t mLimb[2] = {m & 0xffffffffULL, m >> 32};
    for (int k = 0; k < 2; ++k) {
        std::uint64_t carry = 0;
        for (int i = 0; i < kWords; ++i) {
            const std::uint64_t w = kTwoOverPiWords[first + kWords - 1 - i];
            const std::uint64_t t = p[i + k] + w * mLimb[k] + carry;
            p[i + k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        p[kWords + k] = static_cast<std::uint32_t>(carry);
    }
    // The binary point of x 2/pi lies s bits above the bottom of p.
    const int s = 32 * (first + kWords) - e;
    const auto bit = [&](int n) { return (p[n / 32] >> (n % 32)) & 1u; };
    int q = static_cast<int>(bit(s) | (bit(s + 1) << 1));
    DD f = {0.0, 0.0};
    for (int i = 0; 32 * i < s; ++i) {
        std::uint32_t limb = p[i];
        if (32 * i + 32 > s) limb &= (1u << (s - 32 * i)) - 1u;
        f = add(f, limb * powerOfTwo(32 * i - s));
    }
    if (f.hi > 0.5 || (f.hi == 0.5 && f.lo >= 0.0)) {
        f = add(f, -1.0);
        ++q;
    }
    DD r = mul(f, kHalfPi);
    if (negative) {
        r = neg(r);
        q = -q;
    }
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
    const int i = static_cast<int>(nearestInteger(r.hi * 256.0));
    const int negative = i < 0;
    const DD* entry = kSinCosTable[negative ? -i : i];
    const double sign = kSign[negative];  // sin(-a) = -sin a
    const DD sc[2] = {{sign * entry[0].hi, sign * entry[0].lo}, entry[1]};
    const int odd = q & 1;
    const DD a = sc[odd];
    const DD b = {kSign[odd] * sc[1 - odd].hi, kSign[odd] * sc[1 - odd].lo};
    // r.hi - i/256 is exact: the two are within a factor of two of each other.
    const double uh = r.hi - i * 0x1p-8, ul = r.lo;
    const double z = uh * uh;
    const double cosTail = z * z * (1.0 / 24.0 - z * (1.0 / 720.0)) - uh * ul;  // cos u - 1 + u^2/2
    // sin u - u, with the first-order term of ul: up to 2^-49 for large k,
    // where u^2/2 ul is more than 2^-66 of a small result.
    const double sinTail = z * (uh * (-1.0 / 6.0 + z * (1.0 / 120.0 - z * (1.0 / 5040.0))) - 0.5 * ul);
    const double small = a.hi * cosTail + b.hi * sinTail;
    const DD bu = twoProd(b.hi, uh);
    const DD lead = twoSum(a.hi, bu.hi);
    const double lo = lead.lo + (a.lo + bu.lo + ((small - 0.5 * a.hi * z) + (b.hi * ul + b.lo * uh)));
    const double magnitude = lead.hi < 0.0 ? -lead.hi : lead.hi;
    double y;
    if (!roundsSafely(lead.hi, lo, magnitude * 0x1p-66, y)) {
        const DD zz = twoProd(uh, uh);
        const DD halfZ = {-0.5 * zz.hi, -0.5 * zz.lo};  // -u^2/2, exact
        const DD v = add(add(a, mul(b, twoSum(uh, ul))), add(mul(a, halfZ), small));
        y = v.hi + v.lo;
    }
    return kSign[(q >> 1) & 1] * y;
}

// x = k pi/2 + r with |r| <= pi/4 (a little more from rounding k), r within
// 2^-80 of itself; k modulo 4 is returned in quadrant.
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 as four parts, the first three of 33 bits so k * part is exact for
// |k| < 2^20.
constexpr double kP1 = 0x1.921fb544p+0, kP2 = 0x1.0b4611a6p-34, kP3 = 0x1.3198a2ep-69,
                 kP4 = 0x1.b839a252049c1p-104;

DD reduceHalfPi(double x, int& quadrant) {
    const double k = nearestInteger(x * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
    // x - k P1 is exact: the two are within a factor of two of each other.
    DD r = twoSum(x - k * kP1, -(k * kP2));
    // The last two parts move r by less than 2^-48; added to r.lo in plain
    // double they leave an error below 2^-100, small beside any r above 2^-20.
    if (r.hi > 0x1p-20 || r.hi < -0x1p-20) return {r.hi, r.lo - (k * kP3 + k * kP4)};
    r = add(r, -(k * kP3));
    return add(r, -(k * kP4));
}

constexpr double kCodyWaiteLimit = 1.6e6;  // below 2^20 pi/2


// atan(t) for 0 <= t <= 1 (t to about 2^-104 of itself), by the nearest
// table point c = i/128 and atan t = atan c + atan u, u = (t - c) / (1 + t c).
DD atanUnit(DD t) {
    const int i = static_cast<int>(nearestInteger(t.hi * 128.0));
    const double c = i * 0x1p-7;
    // t.hi - c is exact: the two are within a factor of two of each other.
    const DD u = div(twoSum(t.hi - c, t.lo), add(mul(t, c), 1.0));
    // atan u = u + u z (-1/3 + z/5 - z^2/7 + ...), z = u^2 <= 2^-16.
    const DD z = mul(u, u);
    constexpr DD kMinusThird = {-0x1.5555555555555p-2, -0x1.5555555555555p-56};
    const double zd = z.hi;
    const DD poly = add(kMinusThird, zd * (1.0 / 5.0 + zd * (-1.0 / 7.0 + zd * (1.0 / 9.0 - zd * (1.0 / 11.0)))));
    return add(kAtanTable[i], add(u, mul(mul(u, z), poly)));
}

// atan2 of y and x, both finite and not both zero, as a double-double.
DD atan2Finite(DD y, DD x) {
    const bool yNegative = y.hi < 0.0, xNegative = x.hi < 0.0;
    if (yNegative) y = neg(y);
    if (xNegative) x = neg(x);
    DD a;
    if (y.hi <= x.hi)
        a = atanUnit(div(y, x));
    else
        a = add(kHalfPi, neg(atanUnit(div(x, y))));
    if (xNegative) a = add(kPi, neg(a));
    return yNegative ? neg(a) : a;
}


// The fast path of atan2 for finite y and x, x not 0, of moderate size: the
// quotient, u and the sums in double-double, the series tail in double, an
// error below 2^-66 of the result; false when that could change the rounding.
bool atan2Fast(double y, double x, double& result) {
    const double ay = y < 0.0 ? -y : y, ax = x < 0.0 ? -x : x;
    const bool swapped = ay > ax;
    const double num = swapped ? ax : ay, den = swapped ? ay : ax;
    // t = num / den as q + tq.
    const double q = num / den;
    const DD back = twoProd(q, den);
    const double tq = ((num - back.hi) - back.lo) / den;
    const int i = static_cast<int>(nearestInteger(q * 128.0));
    const double c = i * 0x1p-7;
    // u = (t - c) / (1 + t c), as uh + ul.
    const double nh = q - c;  // exact: within a factor of two, or c = 0
    const DD cp = twoProd(q, c);
    const DD d = quickTwoSum(1.0, cp.hi);
    const double dl = d.lo + (cp.lo + tq * c);
    const double uh = (nh + tq) / d.hi;
    const DD w = twoProd(uh, d.hi);
    const double ul = (((nh - w.hi) - w.lo) + tq - uh * dl) / d.hi;
    const double z = uh * uh;
    const double tail = uh * z * (-1.0 / 3.0 + z * (1.0 / 5.0 - z * (1.0 / 7.0)));
    const DD base = kAtanTable[i];
    DD lead = twoSum(base.hi, uh);
    double lo = lead.lo + (base.lo + (ul + tail));
    if (swapped) {
        lead = twoSum(kHalfPi.hi, -lead.hi);
        lo = lead.lo + (kHalfPi.lo - lo);
    }
    if (x < 0.0) {
        lead = twoSum(kPi.hi, -lead.hi);
        lo = lead.lo + (kPi.lo - lo);
    }
    if (!roundsSafely(lead.hi, lo, lead.hi * 0x1p-64, result)) return false;
    if (y < 0.0) result = -result;
    return true;
}
}  // namespace

double showSin(double x) {
    if (!(x - x == 0.0)) return x - x;  // NaN for NaN and infinities
    if (x > -0x1p-27 && x < 0x1p-27) return x;
    int q;
    const DD r = x > -kCodyWaiteLimit && x < kCodyWaiteLimit ? reduceHalfPi(x, q) : reduceLarge(x, q);
    return sinQuadrant(r, q);
}

double showCos(double x) {
    if (!(x - x == 0.0)) return x - x;
    if (x > -0x1p-27 && x < 0x1p-27) return 1.0;
    int q;
    const DD r = x > -kCodyWaiteLimit && x < kCodyWaiteLimit ? reduceHalfPi(x, q) : reduceLarge(x, q);
    return sinQuadrant(r, q + 1);  // cos x = sin(x + pi/2)
}

double showExp(double x) {
    if (x != x) return x;
    if (x > 0x1.62e42fefa39efp+9) return __builtin_inf();  // above the largest double
    if (x < -0x1.74910d52d3052p+9) return 0.0;  // below half the smallest subnormal
    if (x > -0x1p-54 && x < 0x1p-54) return 1.0 + x;
    // x = k ln2/64 + r with |r| <= ln2/128: ln2/64 in three parts, the first
    // two of 36 bits so that k * part is exact for |k| < 2^17.
    constexpr double kL1 = 0x1.62e42fefap-7, kL2 = 0x1.cf79abc9ep-46, kL3 = 0x1.d9cc01f97b57ap-85;
    const double k = nearestInteger(x * 0x1.71547652b82fep+6);
    DD r = twoSum(x - k * kL1, -(k * kL2));  // x - k L1 exact, as in the sine's reduction
    r = add(r, -(k * kL3));
    const int ki = static_cast<int>(k);
    const int j = ki & 63;
    const int scale = (ki - j) / 64;
    const DD t = kExp2Table[j];
    if (scale > -1022 && scale <= 1000) {
        // Fast path: T (1 + r + r^2/2 + ...) with T r exact and the rest in
        // plain double, an error below 2^-65 of the result.
        const double rh = r.hi;
        const double tail = rh * rh * (0.5 + rh * (1.0 / 6.0 + rh * (1.0 / 24.0 + rh * (1.0 / 120.0 + rh * (1.0 / 720.0))))) +
                            rh * r.lo;
        const DD p = twoProd(t.hi, rh);
        const DD lead = twoSum(t.hi, p.hi);
        const double lo = lead.lo + (t.lo + p.lo + (t.hi * tail + (t.hi * r.lo + t.lo * rh)));
        double y;
        if (roundsSafely(lead.hi, lo, lead.hi * 0x1p-64, y)) return y * powerOfTwo(scale);
    }
    // exp r - 1 = r + r^2/2 + r^3 (1/6 + r/24 + ...), r^3/6 < 2^-25.
    const DD halfSquare = mul(mul(r, r), 0.5);
    const double rd = r.hi;
    const double cubic = rd * rd * rd * (1.0 / 6.0 + rd * (1.0 / 24.0 + rd * (1.0 / 120.0 + rd * (1.0 / 720.0))));
    const DD em1 = add(add(r, halfSquare), cubic);
    const DD v = add(t, mul(t, em1));
    if (scale > -1022) {
        // 2^1024 is not a double: scale in two steps at the top.
        if (scale > 1000) return (v.hi + v.lo) * powerOfTwo(scale - 1000) * 0x1p1000;
        return (v.hi + v.lo) * powerOfTwo(scale);
    }
    // A subnormal result, a whole number of 2^-1074: round v 2^(scale + 1074)
    // to the nearest integer (ties to even) from both of its parts.
    const double f = powerOfTwo(scale + 1074);
    const double wHi = v.hi * f, wLo = v.lo * f;
    double n = nearestInteger(wHi);
    const double d = (wHi - n) + wLo;
    if (d > 0.5 || (d == 0.5 && nearestInteger(n * 0.5) * 2.0 != n)) n += 1.0;
    else if (d < -0.5 || (d == -0.5 && nearestInteger(n * 0.5) * 2.0 != n)) n -= 1.0;
    return n * 0x1p-1074;
}

double showAtan2(double y, double x) {
    if (x != x || y != y) return x + y;
    const double inf = __builtin_inf();
    if (y == inf || y == -inf) {
        const double a = x == inf ? kPi.hi / 4.0 : x == -inf ? kThreeQuarterPi : kHalfPi.hi;
        return y > 0.0 ? a : -a;
    }
    if (x == inf || x == -inf || y == 0.0) {
        // atan2(+-0, x) and atan2(y, +-inf): +-0 toward positive x, +-pi toward negative x.
        const bool toNegative = x == -inf || (x == 0.0 ? __builtin_signbit(x) : x < 0.0);
        const double a = toNegative ? kPi.hi : 0.0;
        return __builtin_signbit(y) ? -a : a;
    }
    if (x == 0.0) return y > 0.0 ? kHalfPi.hi : -kHalfPi.hi;
    // Bring both into the range where products cannot overflow or underflow.
    const double ay = y < 0.0 ? -y : y, ax = x < 0.0 ? -x : x;
    const double big = ay > ax ? ay : ax;
    double f = 1.0;
    if (big > 0x1p500) f = 0x1p-600;
    else if (big < 0x1p-500) f = 0x1p600;
    double result;
    if (atan2Fast(y * f, x * f, result)) return result;
    const DD a = atan2Finite({y * f, 0.0}, {x * f, 0.0});
    return a.hi + a.lo;
}

double showAcos(double x) {
    if (x != x) return x;
    if (x > 1.0 || x < -1.0) return __builtin_nan("");  // outside [-1, 1]
    // acos x = atan2(sqrt(1 - x^2), x), 1 - x^2 formed exactly.
    const DD square = twoProd(x, x);
    const DD oneMinus = add(twoSum(1.0, -square.hi), -square.lo);
    if (oneMinus.hi == 0.0) return x > 0.0 ? 0.0 : kPi.hi + kPi.lo;
    const DD a = atan2Finite(sqrtDD(oneMinus), {x, 0.0});
    return a.hi + a.lo;
}

// The extended format: a 64-bit value is rounded from an exact (or ~106-bit)
// expansion h + m + l, h the leading double. The 64-bit grid of the value's
// binade has spacing q = 2^(e - 63); h is a multiple of 2q, so the rounded
// value is h + n q with n the nearest integer to (m + l) / q, and n's parity
// is the parity of the whole significand.
namespace {

int binadeOf(double h) {
    std::uint64_t bits;
    std::memcpy(&bits, &h, sizeof bits);
    return static_cast<int>((bits >> 52) & 0x7ff) - 1023;
}

bool isPowerOfTwo(double h) {
    std::uint64_t bits;
    std::memcpy(&bits, &h, sizeof bits);
    return (bits & 0xfffffffffffffULL) == 0;
}

// h + m + l rounded to 64 bits, ties to even: |m| at most about ulp(h)/2, |l|
// below ulp(m) (l carries what lies beyond the double-double h + m).
Extended roundTo64(double h, double m, double l) {
    if (h == 0.0) return {0.0, 0.0};
    int e = binadeOf(h);
    const double rest = m != 0.0 ? m : l;
    if (isPowerOfTwo(h) && (h > 0.0) != (rest > 0.0) && rest != 0.0) --e;  // just below a power of two
    const double q = powerOfTwo(e - 63), perQ = powerOfTwo(63 - e);
    const double f = m * perQ;
    double n = nearestInteger(f);
    const double t = f - n;  // exact, |t| <= 1/2
    const bool odd = nearestInteger(n * 0.5) * 2.0 != n;
    // The exact remainder is (t + l / q) q; compare it with the two midpoints.
    const DD above = twoSum(t - 0.5, l * perQ);
    const DD below = twoSum(t + 0.5, l * perQ);
    if (above.hi > 0.0 || (above.hi == 0.0 && odd)) n += 1.0;
    else if (below.hi < 0.0 || (below.hi == 0.0 && odd)) n -= 1.0;
    const DD r = twoSum(h, n * q);
    return {r.hi, r.lo};
}

// sin u and cos u - 1 for |u| <= 1/500 to about 2^-106 of u and u^2: the
// series in z = u^2, with the factors that still need more than a double's
// precision (1/6 and 1/120, 1/2 and 1/24) held as double-doubles.
void sinCosSmall(DD u, DD& sinU, DD& cosMinusOne) {
    constexpr DD kSixth = {0x1.5555555555555p-3, 0x1.5555555555555p-57};
    constexpr DD kOneTwentieth = {0x1.1111111111111p-7, 0x1.1111111111111p-63};  // 1/120
    constexpr DD kTwentyFourth = {0x1.5555555555555p-5, 0x1.5555555555555p-59};
    const DD z = mul(u, u);
    const double zd = z.hi;
    // sin u = u + u z (-1/6 + z (1/120 + z (-1/5040 + z (1/9! - z/11!))))
    const DD r = add(kOneTwentieth, zd * (-1.0 / 5040.0 + zd * (1.0 / 362880.0 - zd * (1.0 / 39916800.0))));
    sinU = add(u, mul(mul(u, z), add(neg(kSixth), mul(z, r))));
    // cos u - 1 = z (-1/2 + z (1/24 + z (-1/720 + z (1/8! - z/10!))))
    const DD t = add(kTwentyFourth, zd * (-1.0 / 720.0 + zd * (1.0 / 40320.0 - zd * (1.0 / 3628800.0))));
    cosMinusOne = mul(z, add(mul(z, t), -0.5));
}
}  // namespace

Extended extendedMultiply(Extended a, double b) {
    // a.hi b + a.lo b, both products exact, gathered into h + m + l.
    const DD p = twoProd(a.hi, b), q = twoProd(a.lo, b);
    const DD t = twoSum(p.lo, q.hi);
    const DD hm = quickTwoSum(p.hi, t.hi);
    const DD u = twoSum(t.lo, q.lo);
    const DD m = twoSum(hm.lo, u.hi);
    return roundTo64(hm.hi, m.hi, m.lo + u.lo);
}

Extended extendedSqrt(double n) {
    if (n == 0.0) return {0.0, 0.0};
    const DD s = sqrtDD({n, 0.0});
    return roundTo64(s.hi, s.lo, 0.0);
}

Extended extendedSin(Extended x) {
    // x = k pi/2 + r as in reduceHalfPi, with the low part of x added in.
    const double k = nearestInteger(x.hi * kTwoOverPi);
    DD r = twoSum(x.hi - k * kP1, -(k * kP2));  // x.hi - k P1 exact for k <= 5
    r = add(r, x.lo);
    r = add(r, -(k * kP3));
    r = add(r, -(k * kP4));
    const int q = static_cast<int>(k) & 3;
    // sin(r + q pi/2) = +-(A + B sin u + A (cos u - 1)) around the table
    // point a = i/256, u = r - a, (A, B) as in sinQuadrant.
    const int i = static_cast<int>(nearestInteger(r.hi * 256.0));
    const bool negative = i < 0;
    const DD* entry = kSinCosTable[negative ? -i : i];
    const DD sinA = negative ? neg(entry[0]) : entry[0], cosA = entry[1];
    const DD a = q & 1 ? cosA : sinA;
    const DD b = q & 1 ? neg(sinA) : cosA;
    DD sinU, cosMinusOne;
    sinCosSmall(twoSum(r.hi - i * 0x1p-8, r.lo), sinU, cosMinusOne);
    DD v = add(a, add(mul(b, sinU), mul(a, cosMinusOne)));
    if (q & 2) v = neg(v);
    v = quickTwoSum(v.hi, v.lo);
    return roundTo64(v.hi, v.lo, 0.0);
}

int extendedTruncate(Extended x) {
    // hi is the value rounded to a double, so only an integral hi can lie on
    // the other side of an integer from the value.
    int n = static_cast<int>(x.hi);
    if (static_cast<double>(n) == x.hi) {
        if (x.hi > 0.0 && x.lo < 0.0) --n;
        else if (x.hi < 0.0 && x.lo > 0.0) ++n;
    }
    return n;
}
