#include "digit_tally.h"

#include <cassert>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Aligned to 16 bytes: the short values' tally loads and stores its first
// eight counts as two aligned vectors (_mm_load_si128 requires it), and
// the driver clears it in wide stores.
alignas(16) std::uint32_t digit_counts[10];

// Each count is a sum over the decimal positions of n. At the position of
// weight p, with digit cur, the number formed by the digits above it high
// and the number formed by the digits below it low, every digit is used
// high * p times; digits 1 .. cur-1 p times more; cur low + 1 times more;
// and where cur is 0, digit 0 p times fewer, since the leading zeros of the
// block 0 .. p-1 are never written.
//
// Regrouped, so that a position costs two counter updates, and no loop
// over the digits below cur:
//   - high * p, which every digit gets, is summed once and added at the end;
//   - the table is turned into differences, each count less the one before,
//     and summed back at the end, so that a range of digits that all gain
//     the same touches only its two ends;
//   - "digits 1 .. cur-1 gain p" and "where cur is 0, digit 0 loses p" are
//     then one rule: entry 1 gains p and entry cur loses it; the gains of
//     entry 1 are summed and added once;
//   - "cur gains low + 1": entry cur gains it and entry cur + 1 loses it.
//
// cur and high come from n divided by 10 once per position, never from
// p * 10, which wraps after 10^9. The other sums wrap on the way, but
// modulo 2^32 the counts come out exact wherever they fit, which is up to
// max_exact_value.

namespace {

// Turns each count of the table into its difference from the one before.
inline void to_differences() {
  for (int d = 9; d > 0; --d) digit_counts[d] -= digit_counts[d - 1];
}

// The sum of the weights 1 + 10 + ... + p of the positions, from the last
// p alone: p and (p - 1) / 9. The division is exact, so a multiplication
// by the inverse of 9 modulo 2^32 does it.
inline std::uint32_t sum_of_weights(std::uint32_t p) {
  return p + (p - 1) * 0x38E38E39u;
}

// One position's two updates of the differences, at weight p with digit
// cur: entry cur gains low + 1 and loses p, and the entry above it loses
// low + 1. Digit 9 has no entry above it, so there the second update is
// masked to nothing by the sign of cur - 9, two instructions and no
// branch: as a branch, it was mispredicted at one position in ten.
inline void add_position(std::uint32_t cur, std::uint32_t low_plus_one,
                         std::uint32_t p) {
  digit_counts[cur] += low_plus_one - p;
  const auto below_nine =
      static_cast<std::uint32_t>(static_cast<std::int32_t>(cur - 9) >> 31);
  digit_counts[cur - below_nine] -= low_plus_one & below_nine;
}

// Sums the differences back into counts, after adding first to the
// difference of digit 0 and second to that of digit 1. One count at a
// time: the sums are a chain, and four at a time would first wait for the
// single updates of the positions to reach memory.
inline void to_counts(std::uint32_t first, std::uint32_t second) {
  std::uint32_t sum = digit_counts[0] += first;
  sum = digit_counts[1] += sum + second;
#pragma GCC unroll 8
  for (int d = 2; d < 10; ++d) sum = digit_counts[d] += sum;
}

}  // namespace

void count_digits(std::uint32_t n) {
  assert(n <= max_exact_value);
  if (n == 0) return;
#if defined(__SSE2__)
  if (n < vector_tally_below) return count_digits_in_vectors(n);
  return count_digits_pass_by_pass(n);
#else
  count_digits_by_differences(n);
#endif
}

void count_digits_by_differences(std::uint32_t n) {
  assert(n > 0 && n <= max_exact_value);
  to_differences();

  std::uint32_t p = 1;
  std::uint32_t low_plus_one = 1;  // n mod p, plus 1
  std::uint32_t shared = 0;        // the sum of high * p
  for (std::uint32_t q = n;;) {
    const std::uint32_t high = q / 10;
    const std::uint32_t cur = q - high * 10;
    add_position(cur, low_plus_one, p);
    if (high == 0) break;
    shared += high * p;
    low_plus_one += cur * p;
    p *= 10;
    q = high;
  }
  to_counts(shared, sum_of_weights(p));
}

#if defined(__SSE2__)

namespace {

// q / 10, for any q: the high part of the product with 2^35 / 10 rounded
// up, one multiplication, where the unrolled passes were compiled into
// dividing n by 100, 1000 and 10^4 with the slow divide instruction.
inline std::uint32_t tenth_of(std::uint32_t q) {
  return static_cast<std::uint32_t>((std::uint64_t{q} * 0xCCCCCCCDu) >> 35);
}

constexpr std::uint32_t power_of_ten(int k) {
  std::uint32_t p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

// The walk of both written-out tallies: the pass at the position of
// weight 10^position, handed to count(cur, low + 1, p), and the passes
// above it up to n's leading digit, q the digits of n from there up, with
// high * p summed into shared; at most `positions` positions. Returns the
// weight of the leading digit. Written out, so that each weight is a
// constant that the multiplications take as such.
template <int position, int positions, class pass>
inline std::uint32_t walk_positions(std::uint32_t q, std::uint32_t low_plus_one,
                                    std::uint32_t& shared, pass count) {
  constexpr std::uint32_t p = power_of_ten(position);
  const std::uint32_t high = tenth_of(q);
  const std::uint32_t cur = q - high * 10;
  count(cur, low_plus_one, p);
  if constexpr (position + 1 < positions) {
    if (high != 0) {
      shared += high * p;
      return walk_positions<position + 1, positions>(
          high, low_plus_one + cur * p, shared, count);
    }
  }
  return p;
}

// Counts 8 and 9 of the table, in the low half of a register, each loaded
// on its own: the driver's clearing stores them as one 8 bytes (g++ on
// Linux) or as two of 4 (MinGW), and a load within one store is served
// from it, where one that spans two waits for both to reach the cache.
inline __m128i load_counts_8_and_9() {
  return _mm_unpacklo_epi32(
      _mm_cvtsi32_si128(static_cast<int>(digit_counts[8])),
      _mm_cvtsi32_si128(static_cast<int>(digit_counts[9])));
}

// to_differences in vectors, loading the table at 16 + 16 + 4 + 4 bytes,
// each load within one of the driver's clearing stores (16 + 16 + 8 bytes,
// or 16 + 16 + 4 + 4), and storing it at 16 + 16 + 8: the compiler's own
// vectors loaded counts 1 to 4 across two of those stores, which waits for
// both to reach the cache.
inline void to_differences_in_vectors() {
  auto* const table = reinterpret_cast<__m128i*>(digit_counts);
  const __m128i counts_0_to_3 = _mm_load_si128(table);
  const __m128i counts_4_to_7 = _mm_load_si128(table + 1);
  const __m128i counts_8_and_9 = load_counts_8_and_9();
  // Each register less the counts one lane before.
  _mm_store_si128(
      table, _mm_sub_epi32(counts_0_to_3, _mm_slli_si128(counts_0_to_3, 4)));
  _mm_store_si128(
      table + 1,
      _mm_sub_epi32(counts_4_to_7,
                    _mm_or_si128(_mm_slli_si128(counts_4_to_7, 4),
                                 _mm_srli_si128(counts_0_to_3, 12))));
  _mm_storel_epi64(
      table + 2,
      _mm_sub_epi32(counts_8_and_9,
                    _mm_or_si128(_mm_slli_si128(counts_8_and_9, 4),
                                 _mm_srli_si128(counts_4_to_7, 12))));
}

}  // namespace

void count_digits_pass_by_pass(std::uint32_t n) {
  assert(n > 0 && n <= max_exact_value);
  to_differences_in_vectors();
  // 2^32 has ten digits: the pass of weight 10^9 is the last there is.
  std::uint32_t shared = 0;  // the sum of high * p
  const std::uint32_t p = walk_positions<0, 10>(
      n, 1, shared,
      [](std::uint32_t cur, std::uint32_t low_plus_one, std::uint32_t weight) {
        add_position(cur, low_plus_one, weight);
      });
  to_counts(shared, sum_of_weights(p));
}

// Short values, those of most lists of small numbers, keep the ten counts
// in vector registers, four 32-bit lanes to a register, digits 0-3, 4-7
// and 8-9, and update every one of them at each position: in lane k, p if
// k < cur, low + 1 if k == cur, nothing above, and high * p summed apart,
// as for the differences. Digit 0 takes p at every position, high's
// leading zeros included: the sum of p too many, taken off once at the end.
//
// One signed 16-bit compare of cur, in every 16-bit lane, against a
// constant whose lane pair (2k, 2k+1) holds (k, k - 1), gives lane k's two
// masks, "k < cur" and "k <= cur", at once. One multiply-add of 16-bit
// pairs of those masks (-1 or 0) with the pair (p - (low + 1), low + 1)
// gives -p, -(low + 1) or 0. The pairs are signed 16-bit, hence the bound
// 10^5: p and low + 1 up to 10^4.

namespace {

// The compare constants of the three registers; 0x7FFF past digit 9,
// which no digit reaches, leaves lanes 10 and 11 at zero.
inline __m128i lane_bounds_0_to_3() {
  return _mm_setr_epi16(0, -1, 1, 0, 2, 1, 3, 2);
}
inline __m128i lane_bounds_4_to_7() {
  return _mm_setr_epi16(4, 3, 5, 4, 6, 5, 7, 6);
}
inline __m128i lane_bounds_8_and_9() {
  return _mm_setr_epi16(8, 7, 9, 8, 0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF);
}

// Takes from acc, for each lane k, p where k < cur and low + 1 where
// k == cur, by the lanes' bounds; cur and the pair broadcast.
inline __m128i count_position(__m128i acc, __m128i cur, __m128i bounds,
                              __m128i pair) {
  return _mm_sub_epi32(acc, _mm_madd_epi16(_mm_cmpgt_epi16(cur, bounds), pair));
}

// The three registers of the short values' tally, digits 0-3, 4-7, 8-9.
struct short_tally {
  __m128i digits_0_to_3 = _mm_setzero_si128();
  __m128i digits_4_to_7 = _mm_setzero_si128();
  __m128i digits_8_and_9 = _mm_setzero_si128();
  std::uint32_t shared = 0;  // the sum of high * p
};

}  // namespace

void count_digits_in_vectors(std::uint32_t n) {
  assert(n > 0 && n < vector_tally_below);
  short_tally tally;
  // Below vector_tally_below, 10^5, the fifth digit is the last; five
  // positions at the most, so that the three registers stay registers.
  static_assert(power_of_ten(5) == vector_tally_below);
  const std::uint32_t p = walk_positions<0, 5>(
      n, 1, tally.shared,
      [&tally](std::uint32_t cur, std::uint32_t low_plus_one,
               std::uint32_t weight) {
        const __m128i cur_lanes = _mm_set1_epi16(static_cast<short>(cur));
        const __m128i pair = _mm_set1_epi32(
            static_cast<int>((weight - low_plus_one) | low_plus_one << 16));
        tally.digits_0_to_3 = count_position(tally.digits_0_to_3, cur_lanes,
                                             lane_bounds_0_to_3(), pair);
        tally.digits_4_to_7 = count_position(tally.digits_4_to_7, cur_lanes,
                                             lane_bounds_4_to_7(), pair);
        tally.digits_8_and_9 = count_position(tally.digits_8_and_9, cur_lanes,
                                              lane_bounds_8_and_9(), pair);
      });
  const __m128i everyone = _mm_set1_epi32(static_cast<int>(tally.shared));
  const __m128i digits_0_to_3 =
      _mm_sub_epi32(_mm_add_epi32(tally.digits_0_to_3, everyone),
                    _mm_cvtsi32_si128(static_cast<int>(sum_of_weights(p))));
  const __m128i digits_4_to_7 = _mm_add_epi32(tally.digits_4_to_7, everyone);
  const __m128i digits_8_and_9 = _mm_add_epi32(tally.digits_8_and_9, everyone);
  // Added to the table, and stored at the widths the line's formatter
  // loads it, 16 + 16 + 8 bytes, so that its loads are served from these
  // stores.
  auto* const table = reinterpret_cast<__m128i*>(digit_counts);
  _mm_store_si128(table, _mm_add_epi32(_mm_load_si128(table), digits_0_to_3));
  _mm_store_si128(table + 1,
                  _mm_add_epi32(_mm_load_si128(table + 1), digits_4_to_7));
  _mm_storel_epi64(table + 2,
                   _mm_add_epi32(load_counts_8_and_9(), digits_8_and_9));
}

#endif
