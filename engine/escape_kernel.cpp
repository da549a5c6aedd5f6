#include "engine/escape_kernel.h"

#include <algorithm>

namespace engine {
namespace {

// Just under 4. When the exact test fl(fl(x²) + fl(y²)) > 4 holds in 80-bit arithmetic,
// the same sum formed from x and y rounded to double exceeds this bound: the roundings
// change the sum by a factor within 1 ± 1e-15, far inside the margin. Values too large
// for a double become infinite and pass as well.
constexpr double kScreenBound = 4.0 - 1.0 / (1 << 20);

constexpr int64_t kFirstSave = 64;  // first saved point for the cycle test; then 128, 256, ...
constexpr int kBlock = 32;          // iterates between two looks at the bookkeeping

// The two points iterated together, kept in memory between blocks of iterates.
struct alignas(16) PairState {
  long double xa = 0, ya = 0, xb = 0, yb = 0;  // z of the points
  long double cra = 0, crb = 0, ci = 0;        // c (Julia: cra = crb)
  double screen[4] = {};                       // the iterates rounded to double
};

// Iterates both points up to `budget` times (budget >= 1), stopping after the iterate at
// which either one passes the double precision screen (hit). Returns the iterates made.
template <bool kJulia>
int PairBlockPortable(PairState& s, int budget, bool& hit) {
  long double xa = s.xa, ya = s.ya, xb = s.xb, yb = s.yb;
  const long double cra = s.cra, crb = s.crb, ci = s.ci;
  int steps = 0;
  do {
    const long double xa1 = (xa + ya) * (xa - ya) + cra;
    const long double ya1 = (xa * 2.0L) * ya + ci;
    const long double xb1 = (xb + yb) * (xb - yb) + (kJulia ? cra : crb);
    const long double yb1 = (xb * 2.0L) * yb + ci;
    xa = xa1;
    ya = ya1;
    xb = xb1;
    yb = yb1;
    ++steps;
    const double dxa = static_cast<double>(xa), dya = static_cast<double>(ya);
    const double dxb = static_cast<double>(xb), dyb = static_cast<double>(yb);
    hit = (dxa * dxa + dya * dya > kScreenBound) | (dxb * dxb + dyb * dyb > kScreenBound);
  } while (!hit && steps < budget);
  s.xa = xa;
  s.ya = ya;
  s.xb = xb;
  s.yb = yb;
  return steps;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VORTAMELLE_X87_PAIR_BLOCK 1

// The same on the x87 unit with the register use planned by hand, which the compiler
// does poorly for two points at once. Every operation is the colour rule's own on the same
// operands (up to the order of the operands of + and x, which IEEE arithmetic does not
// see), so the values are exactly those of the plain loop. x x 2 is done by the
// multiplier, the adder being the busier unit. Julia's c stays in registers; for
// Mandelbrot, point b's real part of c is reloaded at every iterate for want of a ninth
// register. ADD_CRB is that one instruction (or two). Comments show the register stack.
#define VORTAMELLE_PAIR_BLOCK(ADD_CRB)                                                  \
  asm volatile(                                                                         \
      "fldt 96(%[s])\n\t"                                                               \
      "fldt 64(%[s])\n\t"                                                               \
      "fldt 48(%[s])\n\t"                                                               \
      "fldt 32(%[s])\n\t"                                                               \
      "fldt 16(%[s])\n\t"                                                               \
      "fldt 0(%[s])\n\t"            /* xa ya xb yb cr ci */                             \
      "1:\n\t"                                                                          \
      "fld %%st(1)\n\t"             /* ya xa ya xb yb cr ci */                          \
      "fadd %%st(1), %%st\n\t"      /* A=ya+xa xa ya xb yb cr ci */                     \
      "fld %%st(1)\n\t"             /* xa A xa ya xb yb cr ci */                        \
      "fsub %%st(3), %%st\n\t"      /* B=xa-ya A xa ya xb yb cr ci */                   \
      "fmulp %%st, %%st(1)\n\t"     /* AB xa ya xb yb cr ci */                          \
      "fadd %%st(5), %%st\n\t"      /* xa' xa ya xb yb cr ci */                         \
      "fstl 112(%[s])\n\t"                                                              \
      "fxch %%st(1)\n\t"            /* xa xa' ya xb yb cr ci */                         \
      "fmull %[two]\n\t"            /* C=2xa xa' ya xb yb cr ci */                      \
      "fmulp %%st, %%st(2)\n\t"     /* xa' D=ya*C xb yb cr ci */                        \
      "fxch %%st(1)\n\t"            /* D xa' xb yb cr ci */                             \
      "fadd %%st(5), %%st\n\t"      /* ya' xa' xb yb cr ci */                           \
      "fstl 120(%[s])\n\t"                                                              \
      "fxch %%st(1)\n\t"            /* xa' ya' xb yb cr ci */                           \
      "fld %%st(3)\n\t"             /* yb xa' ya' xb yb cr ci */                        \
      "fadd %%st(3), %%st\n\t"      /* Ab=yb+xb xa' ya' xb yb cr ci */                  \
      "fld %%st(3)\n\t"             /* xb Ab xa' ya' xb yb cr ci */                     \
      "fsub %%st(5), %%st\n\t"      /* Bb=xb-yb Ab xa' ya' xb yb cr ci */               \
      "fmulp %%st, %%st(1)\n\t"     /* AbBb xa' ya' xb yb cr ci */                      \
      ADD_CRB                       /* xb' xa' ya' xb yb cr ci */                       \
      "fstl 128(%[s])\n\t"                                                              \
      "fxch %%st(3)\n\t"            /* xb xa' ya' xb' yb cr ci */                       \
      "fmull %[two]\n\t"            /* Cb=2xb xa' ya' xb' yb cr ci */                   \
      "fmulp %%st, %%st(4)\n\t"     /* xa' ya' xb' Db=yb*Cb cr ci */                    \
      "fxch %%st(3)\n\t"            /* Db ya' xb' xa' cr ci */                          \
      "fadd %%st(5), %%st\n\t"      /* yb' ya' xb' xa' cr ci */                         \
      "fstl 136(%[s])\n\t"                                                              \
      "fxch %%st(3)\n\t"            /* xa' ya' xb' yb' cr ci */                         \
      "movsd 112(%[s]), %%xmm0\n\t" /* the screen: x² + y² in double */                 \
      "mulsd %%xmm0, %%xmm0\n\t"                                                        \
      "movsd 120(%[s]), %%xmm1\n\t"                                                     \
      "mulsd %%xmm1, %%xmm1\n\t"                                                        \
      "addsd %%xmm1, %%xmm0\n\t"                                                        \
      "movsd 128(%[s]), %%xmm2\n\t"                                                     \
      "mulsd %%xmm2, %%xmm2\n\t"                                                        \
      "movsd 136(%[s]), %%xmm3\n\t"                                                     \
      "mulsd %%xmm3, %%xmm3\n\t"                                                        \
      "addsd %%xmm3, %%xmm2\n\t"                                                        \
      "comisd %[bound], %%xmm0\n\t"                                                     \
      "ja 2f\n\t"                                                                       \
      "comisd %[bound], %%xmm2\n\t"                                                     \
      "ja 2f\n\t"                                                                       \
      "dec %[left]\n\t"                                                                 \
      "jnz 1b\n\t"                                                                      \
      "jmp 3f\n"                                                                        \
      "2:\n\t"                                                                          \
      "mov $1, %[hit]\n"                                                                \
      "3:\n\t"                                                                          \
      "fstpt 0(%[s])\n\t"                                                               \
      "fstpt 16(%[s])\n\t"                                                              \
      "fstpt 32(%[s])\n\t"                                                              \
      "fstpt 48(%[s])\n\t"                                                              \
      "fstp %%st(0)\n\t"                                                                \
      "fstp %%st(0)\n\t"                                                                \
      : [left] "+r"(left), [hit] "+r"(hitFlag)                                          \
      : [s] "r"(&s), [two] "m"(kTwo), [bound] "x"(bound)                                \
      : "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "st", "st(1)", "st(2)", "st(3)", \
        "st(4)", "st(5)", "st(6)", "st(7)")

template <bool kJulia>
int PairBlockX87(PairState& s, int budget, bool& hit) {
  static const double kTwo = 2.0;
  const double bound = kScreenBound;
  int left = budget;
  int hitFlag = 0;
  if constexpr (kJulia) {
    VORTAMELLE_PAIR_BLOCK("fadd %%st(5), %%st\n\t");
  } else {
    VORTAMELLE_PAIR_BLOCK("fldt 80(%[s])\n\tfaddp %%st, %%st(1)\n\t");
  }
  hit = hitFlag != 0;
  return budget - left + (hit ? 1 : 0);
}

#undef VORTAMELLE_PAIR_BLOCK
#endif


// One point in flight: its column index and the state the hot loop does not need.
struct Lane {
  int32_t index = -1;
  int64_t iterates = 0;
  int64_t nextSave = kFirstSave;
  int64_t nextPoll = kStopPollIterations;
  bool saved = false;
  long double savedX = 0, savedY = 0;
};

class RowJob {
 public:
  RowJob(const EscapeRow& row, int32_t first, int32_t step, int32_t count, uint16_t* colours, const uint8_t* needed,
         const KernelControl& control, bool portable)
      : row_(row),
        first_(first),
        step_(step),
        count_(count),
        colours_(colours),
        needed_(needed),
        control_(control),
        portable_(portable) {
    const int64_t n = row.iterations;
    limit_ = std::max<int64_t>(1, n + 1);
    // With a limit below -8 the rule counts a point that stays inside as escaped too.
    notEscaped_ = n < -8 ? static_cast<uint16_t>((22 - n) % 256) : kInterior;
  }

  int32_t Run() {
    if (row_.kind == FractalKind::Julia) return RunKind<true>();
    return RunKind<false>();
  }

 private:
  // The next column index to compute, or -1 when the row is handed out.
  int32_t Take() {
    while (cursor_ < count_ && needed_ && !needed_[cursor_]) ++cursor_;
    return cursor_ < count_ ? cursor_++ : -1;
  }

  long double Re(int32_t index) const {
    const int32_t px = first_ + step_ * index;
    return row_.columnRe ? row_.columnRe[px] : row_.left + px / row_.xScale;
  }

  // Puts the next point that is still undecided after its first iterate into the lane:
  // z = z1 and the real part of c (Julia's c is shared). Points whose first iterate is
  // already outside, or that may compute only one iterate, are settled here without
  // entering the loop. Returns false when the row is handed out.
  template <bool kJulia>
  bool Refill(Lane& lane, long double& x, long double& y, long double& cr) {
    for (;;) {
      const int32_t index = Take();
      if (index < 0) {
        lane.index = -1;
        return false;
      }
      long double x1, y1;
      if constexpr (kJulia) {
        const long double x0 = Re(index), y0 = row_.rowIm;
        x1 = (x0 + y0) * (x0 - y0) + row_.cRe;
        y1 = (x0 * 2.0L) * y0 + row_.cIm;
      } else {
        // From z0 = 0 the first iterate is c itself.
        cr = Re(index);
        x1 = (0.0L + 0.0L) * (0.0L - 0.0L) + cr;
        y1 = (0.0L * 2.0L) * 0.0L + row_.rowIm;
      }
      if (x1 * x1 + y1 * y1 > 4.0L) {
        colours_[index] = 32;  // (1 + 31) mod 256
        continue;
      }
      if (limit_ == 1) {
        colours_[index] = notEscaped_;
        continue;
      }
      lane.index = index;
      lane.iterates = 1;
      lane.nextSave = kFirstSave;
      lane.nextPoll = kStopPollIterations;
      lane.saved = false;
      x = x1;
      y = y1;
      return true;
    }
  }

  void Finish(Lane& lane, uint16_t colour) {
    colours_[lane.index] = colour;
    lane.index = -1;
  }

  // After `steps` more iterates of a lane (z = (x, y) now; escaped: the last one is outside
  // radius 2): settles the point when it is decided. Returns false to abandon the row.
  bool Account(Lane& lane, int steps, bool escaped, long double x, long double y) {
    lane.iterates += steps;
    if (escaped) {
      Finish(lane, lane.iterates <= limit_ ? static_cast<uint16_t>((lane.iterates + 31) % 256) : notEscaped_);
      return true;
    }
    if (lane.iterates >= limit_) {
      Finish(lane, notEscaped_);
      return true;
    }
    // Back exactly at a saved point: the orbit repeats from here on and never leaves.
    // NaN never compares equal, but it stays NaN and never leaves either.
    if ((lane.saved && x == lane.savedX && y == lane.savedY) || x != x || y != y) {
      Finish(lane, notEscaped_);
      return true;
    }
    if (lane.iterates >= lane.nextSave) {
      lane.saved = true;
      lane.savedX = x;
      lane.savedY = y;
      lane.nextSave *= 2;
    }
    if (control_.cancel && control_.cancel->load(std::memory_order_relaxed)) return false;
    if (control_.poll && lane.iterates >= lane.nextPoll) {
      lane.nextPoll += kStopPollIterations;
      if (control_.poll(control_.pollContext)) return false;
    }
    return true;
  }

  // Leading entries complete when the row is abandoned: everything before the first point
  // still in flight.
  int32_t Abandon(const Lane& a, const Lane& b) const {
    int32_t done = cursor_;
    if (a.index >= 0) done = std::min(done, a.index);
    if (b.index >= 0) done = std::min(done, b.index);
    return done;
  }

  template <bool kJulia>
  int32_t RunKind() {
    // Julia's c is the same for both points; Mandelbrot's c shares the row's imaginary part.
    const long double cr = row_.cRe;
    const long double ci = kJulia ? row_.cIm : row_.rowIm;
    PairState pair;
    pair.cra = pair.crb = cr;  // Mandelbrot: replaced point by point
    pair.ci = ci;
    Lane a, b;
    Refill<kJulia>(a, pair.xa, pair.ya, pair.cra);
    Refill<kJulia>(b, pair.xb, pair.yb, pair.crb);

    // Two points at once while there are two.
    while (a.index >= 0 && b.index >= 0) {
      // Up to a block, but no further than the limit of either point.
      const int budget = static_cast<int>(std::min<int64_t>({kBlock, limit_ - a.iterates, limit_ - b.iterates}));
      bool hit = false;
#ifdef VORTAMELLE_X87_PAIR_BLOCK
      const int steps = portable_ ? PairBlockPortable<kJulia>(pair, budget, hit) : PairBlockX87<kJulia>(pair, budget, hit);
#else
      const int steps = PairBlockPortable<kJulia>(pair, budget, hit);
#endif
      const bool escA = hit && pair.xa * pair.xa + pair.ya * pair.ya > 4.0L;
      const bool escB = hit && pair.xb * pair.xb + pair.yb * pair.yb > 4.0L;
      if (!Account(a, steps, escA, pair.xa, pair.ya)) return Abandon(a, b);
      if (!Account(b, steps, escB, pair.xb, pair.yb)) return Abandon(a, b);
      if (a.index < 0) Refill<kJulia>(a, pair.xa, pair.ya, pair.cra);
      if (b.index < 0) Refill<kJulia>(b, pair.xb, pair.yb, pair.crb);
    }

    // The last point alone.
    long double xa = pair.xa, ya = pair.ya, cra = pair.cra;
    if (b.index >= 0) {
      std::swap(a, b);
      xa = pair.xb;
      ya = pair.yb;
      cra = pair.crb;
    }
    while (a.index >= 0) {
      const int budget = static_cast<int>(std::min<int64_t>(kBlock, limit_ - a.iterates));
      int steps = 0;
      bool hit = false;
      do {
        const long double xa1 = (xa + ya) * (xa - ya) + (kJulia ? cr : cra);
        const long double ya1 = (xa * 2.0L) * ya + ci;
        xa = xa1;
        ya = ya1;
        ++steps;
        const double dxa = static_cast<double>(xa), dya = static_cast<double>(ya);
        hit = dxa * dxa + dya * dya > kScreenBound;
      } while (!hit && steps < budget);
      const bool esc = hit && xa * xa + ya * ya > 4.0L;
      if (!Account(a, steps, esc, xa, ya)) return Abandon(a, b);
    }
    return count_;
  }

  const EscapeRow& row_;
  const int32_t first_, step_, count_;
  uint16_t* const colours_;
  const uint8_t* const needed_;
  const KernelControl& control_;
  const bool portable_;
  int64_t limit_ = 1;
  uint16_t notEscaped_ = kInterior;
  int32_t cursor_ = 0;
};

}  // namespace

int32_t ComputeEscapeRow(const EscapeRow& row, int32_t firstColumn, int32_t step, int32_t count, uint16_t* colours,
                         const uint8_t* needed, const KernelControl& control) {
  if (count <= 0) return 0;
  return RowJob(row, firstColumn, step, count, colours, needed, control, false).Run();
}

int32_t ComputeEscapeRowPortable(const EscapeRow& row, int32_t firstColumn, int32_t step, int32_t count,
                                 uint16_t* colours, const uint8_t* needed, const KernelControl& control) {
  if (count <= 0) return 0;
  return RowJob(row, firstColumn, step, count, colours, needed, control, true).Run();
}

}  // namespace engine
