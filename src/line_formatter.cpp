#include "line_formatter.h"

#include <cassert>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The top digits of a count of eight digits or more, those above its last
// eight, are below 43: 2^32 / 10^8 is 42.9.
constexpr int top_digits_end = 43;
constexpr std::uint32_t hundred_million = 100000000;
// 2^57 / 10^8 and 2^45 / 10^4, rounded up: n / 10^8 and n / 10^4 for any
// n, each as a product and a shift.
constexpr std::uint32_t hundred_millions_reciprocal = 1441151881;
constexpr std::uint32_t ten_thousands_reciprocal = 3518437209u;

// The digit tables the formatter reads, in one object of 415 bytes, so
// that one base address serves all the lookups of a line and the whole of
// it stays in a few cache lines; the line's tail, below, is a few bytes
// of its own.
struct digit_tables {
  char two_digits[100][2];  // "00" to "99": one lookup for two digits
  // The digits of a number of eight to ten digits above its last eight,
  // 0 to 42, after the two spaces that stand before every count of a line
  // but the first, and how many digits there are: none for 0, one for 1 to
  // 9, two for 10 to 42. All four bytes are copied; the next digits
  // overwrite what is not part of the number.
  char gap_and_top[top_digits_end][4];
  unsigned char top_length[top_digits_end];
};

constexpr digit_tables make_digit_tables() {
  digit_tables t{};
  for (int i = 0; i < 100; ++i) {
    t.two_digits[i][0] = static_cast<char>('0' + i / 10);
    t.two_digits[i][1] = static_cast<char>('0' + i % 10);
  }
  for (int i = 0; i < top_digits_end; ++i) {
    t.gap_and_top[i][0] = ' ';
    t.gap_and_top[i][1] = ' ';
    t.gap_and_top[i][2] = static_cast<char>('0' + (i < 10 ? i : i / 10));
    t.gap_and_top[i][3] = static_cast<char>(i < 10 ? '_' : '0' + i % 10);
    t.top_length[i] = i == 0 ? 0 : i < 10 ? 1 : 2;
  }
  return t;
}
constexpr digit_tables tables = make_digit_tables();
static_assert(sizeof tables <= 1024, "the formatter's tables stay small");

constexpr std::size_t gap_size = 2;

// The two spaces after the last count, and the line end.
struct line_tail_text {
  char text[gap_size + line_end_size];
};
constexpr line_tail_text make_line_tail() {
  line_tail_text t{};
  t.text[0] = t.text[1] = ' ';
  for (std::size_t i = 0; i < line_end_size; ++i)
    t.text[gap_size + i] = line_end[i];
  return t;
}
constexpr line_tail_text line_tail = make_line_tail();

inline char* write_line_tail(char* out) {
  std::memcpy(out, line_tail.text, sizeof line_tail.text);
  return out + sizeof line_tail.text;
}

inline char* write_gap(char* out) {
  std::memcpy(out, "  ", gap_size);
  return out + gap_size;
}

// The line end alone, after a count's own gap.
inline char* write_line_end(char* out) {
  std::memcpy(out, line_end, line_end_size);
  return out + line_end_size;
}

inline char* write_two_digits(std::uint32_t n, char* out) {
  std::memcpy(out, tables.two_digits[n], 2);
  return out + 2;
}

// Quotients by powers of ten, each a multiplication by the reciprocal,
// rounded up, and a shift: integer division is slow. Each is exact for
// every 32-bit n.

// n / 10^4 for any n, by 2^45 / 10^4. The products here are 32 x 32 -> 64
// bits, one instruction on x86 in 32-bit mode too.
inline std::uint32_t ten_thousands_of(std::uint32_t n) {
  return static_cast<std::uint32_t>(
      (std::uint64_t{n} * ten_thousands_reciprocal) >> 45);
}

// n / 10^8 for any n, by 2^57 / 10^8.
inline std::uint32_t hundred_millions_of(std::uint32_t n) {
  return static_cast<std::uint32_t>(
      (std::uint64_t{n} * hundred_millions_reciprocal) >> 57);
}

// Writes the top one or two digits, the integer part of the 32.32 fixed
// point number f, as two digits if two_digits is set.
inline char* write_top(std::uint64_t f, bool two_digits, char* out) {
  const auto top = static_cast<std::uint32_t>(f >> 32);
  if (two_digits) return write_two_digits(top, out);
  *out = static_cast<char>('0' + top);
  return out + 1;
}

// Writes the next two digits of the fraction of f and leaves f holding the
// fraction that remains.
inline char* write_next_two_digits(std::uint64_t& f, char* out) {
  f = static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) * 100;
  return write_two_digits(static_cast<std::uint32_t>(f >> 32), out);
}

// The smallest count of eight digits: counts from it on are written from
// their top digits and two groups of four, and a line of them takes the
// long path.
constexpr std::uint32_t long_count_from = 10000000;
constexpr std::uint32_t six_digit_count_from = 100000;
constexpr std::uint32_t seven_digit_count_from = 1000000;

// Integer division is slow, so n is turned once into a fixed point
// fraction n / 10^k, with a multiplier rounded up far enough that the error
// never reaches a digit, and digits are peeled off the fraction two at a
// time by multiplying it by 100.

// Writes n < 10^7; the counts of most values are longer.
[[gnu::noinline]] char* write_short_decimal(std::uint32_t n, char* out) {
  assert(n < long_count_from);
  if (n < 100) {
    if (n < 10) {
      *out = static_cast<char>('0' + n);
      return out + 1;
    }
    return write_two_digits(n, out);
  }
  if (n < seven_digit_count_from) {
    if (n < 10000) {
      // n / 10^2 in 32.32 fixed point, by 2^32 / 10^2, for n < 10^4.
      std::uint64_t f = std::uint64_t{n} * 42949673;
      out = write_top(f, n >= 1000, out);
      return write_next_two_digits(f, out);
    }
    // n / 10^4 in 32.32 fixed point, by 2^32 / 10^4, for n < 10^6.
    std::uint64_t f = std::uint64_t{n} * 429497;
    out = write_top(f, n >= six_digit_count_from, out);
    out = write_next_two_digits(f, out);
    return write_next_two_digits(f, out);
  }
  // n / 10^6 in 32.32 fixed point, by 2^48 / 10^6 (281474976.7) rounded
  // up, for n < 10^7: every n from 10^6 to 10^7 - 1 comes out exact, as a
  // check of all nine million showed (format_line_test's
  // every_count_below_ten_million_matches_to_chars).
  std::uint64_t f = (std::uint64_t{n} * 281474977) >> 16;
  out = write_top(f, false, out);  // seven digits: the top one is alone
  out = write_next_two_digits(f, out);
  out = write_next_two_digits(f, out);
  return write_next_two_digits(f, out);
}

// Writes the top digits of n >= 10^7, top = n / 10^8, behind the gap if
// there is one.
template <bool with_gap>
inline char* write_top_digits(std::size_t top, char* out) {
  assert(top < top_digits_end);
  if constexpr (with_gap) {
    std::memcpy(out, tables.gap_and_top[top], 4);
    return out + gap_size + tables.top_length[top];
  } else {
    std::memcpy(out, tables.gap_and_top[top] + gap_size, 2);
    return out + tables.top_length[top];
  }
}

// Writes n >= 10^7 from n / 10^8 in 32.32 fixed point: a 32 x 32 -> 64 bit
// product for each two digits (a 64.64 form with 128-bit products measured
// no faster on x86-64).
template <bool with_gap>
inline char* write_long_decimal(std::uint32_t n, char* out) {
  assert(n >= long_count_from);
  // By 2^57 / 10^8, for any n: the multiplier's excess puts the product at
  // most 31 steps of 2^-32 above the exact value, the truncation up to one
  // below, and one more step makes the error positive: below the 42 steps
  // (2^32 / 10^8) that would change the last digit.
  std::uint64_t f =
      ((std::uint64_t{n} * hundred_millions_reciprocal) >> 25) + 1;
  out = write_top_digits<with_gap>(static_cast<std::size_t>(f >> 32), out);
  out = write_next_two_digits(f, out);
  out = write_next_two_digits(f, out);
  out = write_next_two_digits(f, out);
  return write_next_two_digits(f, out);
}

// Writes n, behind the gap of two spaces if with_gap is set.
template <bool with_gap>
inline char* write_count(std::uint32_t n, char* out) {
  if (n < long_count_from) [[unlikely]] {
    if constexpr (with_gap) out = write_gap(out);
    return write_short_decimal(n, out);
  }
  return write_long_decimal<with_gap>(n, out);
}

}  // namespace

char* format_each_count(const std::uint32_t* counts, char* out) {
  // The two spaces after a count go out with the next one, the top digits'
  // copy carrying them, and after the last with the line end. Unrolled, as
  // the ten calls spelled out were compiled.
  out = write_count<false>(counts[0], out);
#pragma GCC unroll 9
  for (int d = 1; d < 10; ++d) out = write_count<true>(counts[d], out);
  return write_line_tail(out);
}

namespace {

#if defined(__SSE2__)

// Returns the top digits of n >= 10^7, n / 10^8, and sets low to the
// eight digits below them, n mod 10^8, as two groups of four in the two
// lower 16-bit lanes: the most significant group in the lowest lane.
inline std::uint32_t split_long_count(std::uint32_t n, __m128i& low) {
  const std::uint32_t top = hundred_millions_of(n);
  const std::uint32_t below = n - top * hundred_million;
  const std::uint32_t high_four = ten_thousands_of(below);
  const std::uint32_t low_four = below - high_four * 10000;
  low = _mm_cvtsi32_si128(static_cast<int>(high_four | low_four << 16));
  return top;
}

// Returns the eight digit values, 0 to 9, of two groups of four digits as
// split_long_count leaves them, in eight 16-bit lanes, most significant
// first. Each lane takes its group times 4 divided by 1000, 100, 10 and 1,
// a multiplication by a rounded-up reciprocal and a shift each (16-bit
// products, eight at once), then loses ten times the lane below it.
inline __m128i eight_digit_values(__m128i groups) {
  const __m128i times_four = _mm_slli_epi64(groups, 2);
  const __m128i spread =
      _mm_unpacklo_epi32(_mm_unpacklo_epi16(times_four, times_four),
                         _mm_unpacklo_epi16(times_four, times_four));
  // 2^23 / 1000, 2^19 / 100, 2^17 / 10, 2^15, each rounded up, then the
  // shifts that finish each division as a second high-half product.
  const __m128i reciprocals =
      _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768);
  const __m128i shifts = _mm_setr_epi16(1 << 7, 1 << 11, 1 << 13, -32768,
                                        1 << 7, 1 << 11, 1 << 13, -32768);
  const __m128i prefixes =
      _mm_mulhi_epu16(_mm_mulhi_epu16(spread, reciprocals), shifts);
  const __m128i tens =
      _mm_slli_epi64(_mm_mullo_epi16(prefixes, _mm_set1_epi16(10)), 16);
  return _mm_sub_epi16(prefixes, tens);
}

// Writes the top digits behind the gap, if with_gap, then the eight
// digits in the low half of digits.
template <bool with_gap>
inline char* write_split_count(std::uint32_t top, __m128i digits, char* out) {
  out = write_top_digits<with_gap>(top, out);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), digits);
  return out + 8;
}

// Writes counts[first] and counts[first + 1]: their sixteen low digits
// come out of one pass over the vector.
template <bool with_gap>
inline char* write_two_long_counts(const std::uint32_t* counts, int first,
                                   char* out) {
  __m128i low_a, low_b;
  const std::uint32_t top_a = split_long_count(counts[first], low_a);
  const std::uint32_t top_b = split_long_count(counts[first + 1], low_b);
  const __m128i digits = _mm_add_epi8(
      _mm_packus_epi16(eight_digit_values(low_a), eight_digit_values(low_b)),
      _mm_set1_epi8('0'));
  out = write_split_count<with_gap>(top_a, digits, out);
  return write_split_count<true>(top_b, _mm_unpackhi_epi64(digits, digits),
                                 out);
}

// Counts below it, those of small values, take the vector line below.
constexpr std::uint32_t short_count_below = 10000;

// Lines of counts below 10^4, those of small values, with SSE2: the ten
// counts' four digits each worked out in 16-bit lanes, their leading zeros
// told by the quotients that are zero, then each count stored as a unit
// of eight bytes, four characters and the two spaces after them (and two
// that the next store overwrites), at an offset that skips the leading
// zeros of every count up to it. No table is read and no count branched
// on.

// The quotient of each 16-bit lane by 10, for lanes below 10^4: the high
// half of its product with 6554, 2^16 / 10 rounded up, whose excess stays
// below one unit there.
inline __m128i tenths_below_10000(__m128i n) {
  return _mm_mulhi_epu16(n, _mm_set1_epi16(6554));
}

// Each 16-bit lane of n less ten times that of q: the digit that a
// division by ten leaves. The ten is hidden from the compiler, which
// would spell the multiplication out as shifts and adds.
inline __m128i less_ten_times(__m128i n, __m128i q) {
  __m128i ten = _mm_set1_epi16(10);
  asm("" : "+x"(ten));
  return _mm_sub_epi16(n, _mm_mullo_epi16(q, ten));
}

// The characters of one digit of each of the ten counts, in bytes 0 to 9,
// from the digits' values in two registers of 16-bit lanes (counts 0-7
// and 8-9): '0' to '9', or a space where the digit is a leading zero,
// which leading marks (-1 in a byte) tell: '0' + 0xF0 wraps round to ' '.
inline __m128i digit_characters(__m128i low_counts, __m128i high_counts,
                                __m128i leading) {
  const __m128i digits = _mm_packus_epi16(low_counts, high_counts);
  return _mm_add_epi8(_mm_add_epi8(digits, _mm_set1_epi8('0')),
                      _mm_and_si128(leading, _mm_set1_epi8(char(0xF0))));
}

// Marks, -1 in a byte, the counts whose quotient is zero: in bytes 0 to 9,
// from two registers of 16-bit lanes. The saturating pack keeps a zero
// zero and anything else not, so one byte compare does for both.
inline __m128i zero_marks(__m128i low_counts, __m128i high_counts) {
  return _mm_cmpeq_epi8(_mm_packus_epi16(low_counts, high_counts),
                        _mm_setzero_si128());
}

// The four digits of the ten counts below 10^4 in two registers of 16-bit
// lanes (counts 0-7 and 8-9), as characters in bytes 0 to 9. From the
// ones up, each from the quotient by its weight less ten times the next,
// a quotient dropped once its digit is out, so that few registers are
// live at once (32-bit x86 has eight). Where leading_spaces, a digit is a
// leading zero, written as a space, where the quotient by its weight is
// zero, and the marks of the counts below 10, 100 and 1000 are kept;
// otherwise they are zero.
struct four_digits {
  __m128i thousands, hundreds, tens, ones;
  __m128i below_10, below_100, below_1000;
};

template <bool leading_spaces>
inline four_digits characters_below_10000(__m128i low, __m128i high) {
  four_digits c{};
  const __m128i tens_low = tenths_below_10000(low);
  const __m128i tens_high = tenths_below_10000(high);
  c.ones =
      digit_characters(less_ten_times(low, tens_low),
                       less_ten_times(high, tens_high), _mm_setzero_si128());
  if constexpr (leading_spaces) c.below_10 = zero_marks(tens_low, tens_high);
  const __m128i hundreds_low = tenths_below_10000(tens_low);
  const __m128i hundreds_high = tenths_below_10000(tens_high);
  c.tens =
      digit_characters(less_ten_times(tens_low, hundreds_low),
                       less_ten_times(tens_high, hundreds_high), c.below_10);
  if constexpr (leading_spaces)
    c.below_100 = zero_marks(hundreds_low, hundreds_high);
  const __m128i thousands_low = tenths_below_10000(hundreds_low);
  const __m128i thousands_high = tenths_below_10000(hundreds_high);
  c.hundreds = digit_characters(less_ten_times(hundreds_low, thousands_low),
                                less_ten_times(hundreds_high, thousands_high),
                                c.below_100);
  if constexpr (leading_spaces)
    c.below_1000 = zero_marks(thousands_low, thousands_high);
  c.thousands = digit_characters(thousands_low, thousands_high, c.below_1000);
  return c;
}

// The ten counts' units of eight bytes, two to a register: each count's
// characters, its leading zeros written as spaces, then spaces.
struct line_units {
  __m128i two_units[5];
};

// The ten units from five characters of each count, in bytes 0 to 9 of
// first to fifth, then spaces.
inline line_units units_of(__m128i first, __m128i second, __m128i third,
                           __m128i fourth, __m128i fifth) {
  const __m128i spaces = _mm_set1_epi8(' ');
  const __m128i high_two = _mm_unpacklo_epi8(first, second);
  const __m128i middle_two = _mm_unpacklo_epi8(third, fourth);
  const __m128i last = _mm_unpacklo_epi8(fifth, spaces);
  const __m128i high_two_8 = _mm_unpackhi_epi8(first, second);
  const __m128i middle_two_8 = _mm_unpackhi_epi8(third, fourth);
  const __m128i last_8 = _mm_unpackhi_epi8(fifth, spaces);
  const __m128i heads_0_to_3 = _mm_unpacklo_epi16(high_two, middle_two);
  const __m128i heads_4_to_7 = _mm_unpackhi_epi16(high_two, middle_two);
  const __m128i heads_8_and_9 = _mm_unpacklo_epi16(high_two_8, middle_two_8);
  const __m128i tails_0_to_3 = _mm_unpacklo_epi16(last, spaces);
  const __m128i tails_4_to_7 = _mm_unpackhi_epi16(last, spaces);
  const __m128i tails_8_and_9 = _mm_unpacklo_epi16(last_8, spaces);
  return {_mm_unpacklo_epi32(heads_0_to_3, tails_0_to_3),
          _mm_unpackhi_epi32(heads_0_to_3, tails_0_to_3),
          _mm_unpacklo_epi32(heads_4_to_7, tails_4_to_7),
          _mm_unpackhi_epi32(heads_4_to_7, tails_4_to_7),
          _mm_unpacklo_epi32(heads_8_and_9, tails_8_and_9)};
}

// Stores the line of ten units, each count's leading zeros (0 to 3) given
// in byte k of zeros, and writes the line end. Count k goes to width * k
// less the leading zeros of the counts up to it, so that its own leading
// spaces land on the gap before it; a leading space that would reach past
// the gap into the count before is the caller's to replace by that
// count's character. Each store writes eight bytes, those past the
// count's gap overwritten by the next, or by the line end.
template <unsigned width>
inline char* store_units(const line_units& units, __m128i zeros, char* out) {
  // The offsets, one byte each: the leading zeros summed along the bytes
  // in four shift-and-add steps, taken from width * k.
  const __m128i own_zeros = zeros;
  zeros = _mm_add_epi8(zeros, _mm_slli_si128(zeros, 1));
  zeros = _mm_add_epi8(zeros, _mm_slli_si128(zeros, 2));
  zeros = _mm_add_epi8(zeros, _mm_slli_si128(zeros, 4));
  zeros = _mm_add_epi8(zeros, _mm_slli_si128(zeros, 8));
  constexpr auto at = [](unsigned k) { return static_cast<char>(width * k); };
  const __m128i width_k =
      _mm_setr_epi8(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7),
                    at(8), at(9), 0, 0, 0, 0, 0, 0);
  const __m128i offsets = _mm_sub_epi8(width_k, zeros);
  // Taken out two at a time, to registers: through memory, every store of
  // the line, which may alias it, made the compiler store it again.
  // The selectors are literals: unoptimized, GCC's _mm_extract_epi16 is a
  // macro that takes no other constant.
  const auto offsets_01 = static_cast<unsigned>(_mm_extract_epi16(offsets, 0));
  const auto offsets_23 = static_cast<unsigned>(_mm_extract_epi16(offsets, 1));
  const auto offsets_45 = static_cast<unsigned>(_mm_extract_epi16(offsets, 2));
  const auto offsets_67 = static_cast<unsigned>(_mm_extract_epi16(offsets, 3));
  const auto offsets_89 = static_cast<unsigned>(_mm_extract_epi16(offsets, 4));

  // Count 0 shifted right past its own zeros, to the start of the line.
  const auto first_zeros =
      static_cast<unsigned>(_mm_cvtsi128_si32(own_zeros)) & 0xFF;
  _mm_storel_epi64(
      reinterpret_cast<__m128i*>(out),
      _mm_srl_epi64(units.two_units[0],
                    _mm_cvtsi32_si128(static_cast<int>(8 * first_zeros))));
  const auto store_low = [out](unsigned two_offsets, __m128i unit) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (two_offsets & 0xFF)),
                     unit);
  };
  const auto store_high = [out](unsigned two_offsets, __m128i unit) {
    _mm_storeh_pd(reinterpret_cast<double*>(out + (two_offsets >> 8)),
                  _mm_castsi128_pd(unit));
  };
  store_high(offsets_01, units.two_units[0]);
  store_low(offsets_23, units.two_units[1]);
  store_high(offsets_23, units.two_units[1]);
  store_low(offsets_45, units.two_units[2]);
  store_high(offsets_45, units.two_units[2]);
  store_low(offsets_67, units.two_units[3]);
  store_high(offsets_67, units.two_units[3]);
  store_low(offsets_89, units.two_units[4]);
  store_high(offsets_89, units.two_units[4]);
  return write_line_end(out + (offsets_89 >> 8) + width);
}

// n / 10^4 in each 16-bit lane, from n / 16 for n below 10^5.
inline __m128i leading_digits_below_100000(__m128i sixteenths) {
  return _mm_srli_epi16(_mm_mulhi_epu16(sixteenths, _mm_set1_epi16(6711)), 6);
}

// The low 16 bits of each 32-bit lane, sign-extended so that a signed
// pack keeps them.
inline __m128i low_halves(__m128i n) {
  return _mm_srai_epi32(_mm_slli_epi32(n, 16), 16);
}

// Whether every count is from lowest to highest: what each vector line
// requires of the ten. Without short cuts, which a coverage run counts as
// branches.
[[maybe_unused]] bool all_counts_from_to(const std::uint32_t* counts,
                                         std::uint32_t lowest,
                                         std::uint32_t highest) {
  bool within = true;
  for (int d = 0; d < 10; ++d)
    within &= (counts[d] >= lowest) & (counts[d] <= highest);
  return within;
}

char* format_line_below_10000(const std::uint32_t* counts, char* out) {
  assert(all_counts_from_to(counts, 0, short_count_below - 1));
  // The counts at the widths the tally stored them, 16 + 16 + 8 bytes,
  // so that the loads are served from those stores; packed to 16 bits.
  const auto* table = reinterpret_cast<const __m128i*>(counts);
  const __m128i n_low =
      _mm_packs_epi32(_mm_loadu_si128(table), _mm_loadu_si128(table + 1));
  const __m128i n_high =
      _mm_packs_epi32(_mm_loadl_epi64(table + 2), _mm_setzero_si128());
  const four_digits digits = characters_below_10000<true>(n_low, n_high);
  const __m128i below_10 = digits.below_10;
  // A count below 10 is stored three bytes into the one before: its first
  // byte is that count's units character, one byte lane along.
  const __m128i first =
      _mm_or_si128(_mm_and_si128(below_10, _mm_slli_si128(digits.ones, 1)),
                   _mm_andnot_si128(below_10, digits.thousands));

  // The units of eight bytes: four characters, then spaces.
  return store_units<6>(
      units_of(first, digits.hundreds, digits.tens, digits.ones,
               _mm_set1_epi8(' ')),
      _mm_sub_epi8(_mm_setzero_si128(),
                   _mm_add_epi8(_mm_add_epi8(below_10, digits.below_100),
                                digits.below_1000)),
      out);
}

// Lines of counts of four or five digits, those of values from about 1.4
// 10^4 to 1.3 10^5, with SSE2, as the line below 10^4 is written: every
// count five characters, the leading one a space for a count of four
// digits, which lands on the gap before it, as the unit of eight bytes
// that store_units places. The leading digit, n / 10^4, comes from 16-bit
// lanes as mulhi(n / 16, 6711) / 64, exact for every n below 10^5, which
// format_line_test checks for each (every_count_below_ten_million_... and
// every_four_digit_count_among_five_digit_ones_...); the four digits
// below it from the low 16 bits less 10^4 times it, which wraps to the
// right value.
char* format_line_below_100000(const std::uint32_t* counts, char* out) {
  assert(all_counts_from_to(counts, 1000, six_digit_count_from - 1));
  const auto* table = reinterpret_cast<const __m128i*>(counts);
  const __m128i counts_0_to_3 = _mm_loadu_si128(table);
  const __m128i counts_4_to_7 = _mm_loadu_si128(table + 1);
  const __m128i counts_8_and_9 = _mm_loadl_epi64(table + 2);
  const __m128i zero = _mm_setzero_si128();
  const __m128i lead_low = leading_digits_below_100000(_mm_packs_epi32(
      _mm_srli_epi32(counts_0_to_3, 4), _mm_srli_epi32(counts_4_to_7, 4)));
  const __m128i lead_high = leading_digits_below_100000(
      _mm_packs_epi32(_mm_srli_epi32(counts_8_and_9, 4), zero));
  const __m128i ten_thousand = _mm_set1_epi16(10000);
  const __m128i rest_low = _mm_sub_epi16(
      _mm_packs_epi32(low_halves(counts_0_to_3), low_halves(counts_4_to_7)),
      _mm_mullo_epi16(lead_low, ten_thousand));
  const __m128i rest_high =
      _mm_sub_epi16(_mm_packs_epi32(low_halves(counts_8_and_9), zero),
                    _mm_mullo_epi16(lead_high, ten_thousand));

  // The four digits below the leading one; none of them is a leading zero.
  const four_digits digits = characters_below_10000<false>(rest_low, rest_high);
  const __m128i below_10000 = zero_marks(lead_low, lead_high);
  const __m128i leads = digit_characters(lead_low, lead_high, below_10000);

  // The units of eight bytes: five characters, then spaces.
  return store_units<7>(units_of(leads, digits.thousands, digits.hundreds,
                                 digits.tens, digits.ones),
                        _mm_sub_epi8(zero, below_10000), out);
}

// Writes the line of ten counts of eight digits or more whose top digits,
// above the last eight, differ in length: the low eight digits of each
// count worked out eight lanes at a time, two counts to a vector.
char* format_long_line(const std::uint32_t* counts, char* out) {
  assert(all_counts_from_to(counts, long_count_from, UINT32_MAX));
  out = write_two_long_counts<false>(counts, 0, out);
  for (int d = 2; d < 10; d += 2)
    out = write_two_long_counts<true>(counts, d, out);
  return write_line_tail(out);
}

// Lines of ten counts of one length, eight to ten digits, those of most
// long values: each count has its place, and the digits of all ten are
// worked out at once. Two counts to a register, in the low halves of its
// 64-bit lanes, are split by 32 x 32 -> 64 bit products into n / 10^8
// and the two groups of four digits below it; the twenty groups, eight
// to a register of 16-bit lanes, give their digits as in the line below
// 10^4. The top digits, behind the gap, come from the table.

// n / 10^4 of the two counts in the low halves of a register's 64-bit
// lanes, by 2^45 / 10^4, exact for any n.
inline __m128i ten_thousands_of_two(__m128i pair) {
  return _mm_srli_epi64(
      _mm_mul_epu32(pair,
                    _mm_set1_epi32(static_cast<int>(ten_thousands_reciprocal))),
      45);
}

// The two counts as two 16-bit lanes each, high, the group of four digits
// above the last four, and the last four, from the counts' n / 10^4.
inline __m128i groups_of_two(__m128i high, __m128i pair,
                             __m128i ten_thousands) {
  const __m128i low =
      _mm_sub_epi32(pair, _mm_mul_epu32(ten_thousands, _mm_set1_epi32(10000)));
  return _mm_or_si128(high, _mm_slli_epi64(low, 16));
}

// The two counts in a register's 64-bit lanes as two 16-bit lanes each,
// the four digits above the last four and the last four, the other lanes
// zero or not: from n / 10^8 and n / 10^4, by 2^57 / 10^8 as in
// write_long_decimal and by 2^45 / 10^4, each exact for any n.
inline __m128i two_long_counts_in_groups(__m128i pair) {
  // n / 10^8 and n / 10^4 side by side, each from n.
  const __m128i top = _mm_srli_epi64(
      _mm_mul_epu32(pair, _mm_set1_epi32(hundred_millions_reciprocal)), 57);
  const __m128i ten_thousands = ten_thousands_of_two(pair);
  return groups_of_two(
      _mm_sub_epi32(ten_thousands, _mm_mul_epu32(top, _mm_set1_epi32(10000))),
      pair, ten_thousands);
}

// counts[a] and counts[b] in the low halves of the two 64-bit lanes.
inline __m128i two_counts_at(const std::uint32_t* counts, int a, int b) {
  return _mm_unpacklo_epi64(_mm_cvtsi32_si128(static_cast<int>(counts[a])),
                            _mm_cvtsi32_si128(static_cast<int>(counts[b])));
}

// Four counts' groups, in the order of the counts, from the groups of the
// pairs (a, c) and (b, d).
inline __m128i four_counts_in_groups(__m128i first_and_third,
                                     __m128i second_and_fourth) {
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(first_and_third, 0x08),
                            _mm_shuffle_epi32(second_and_fourth, 0x08));
}

// The characters of the groups of four counts' digits, eight to a count,
// as the two halves of two registers: count 0, 1 in the first, 2, 3 in the
// second. Each digit's value is added to its byte of `base`: '0', or ' '
// for a digit that is a leading zero in every count.
inline void characters_of_groups(__m128i groups, __m128i& first,
                                 __m128i& second, __m128i base) {
  // Each quotient from the group itself, side by side rather than one
  // from another: by 2^16 / 10, 2^19 / 100 and 2^23 / 1000, rounded up,
  // exact below 10^4.
  const __m128i tens = tenths_below_10000(groups);
  const __m128i hundreds =
      _mm_srli_epi16(_mm_mulhi_epu16(groups, _mm_set1_epi16(5243)), 3);
  const __m128i thousands =
      _mm_srli_epi16(_mm_mulhi_epu16(groups, _mm_set1_epi16(8389)), 7);
  const __m128i ones = less_ten_times(groups, tens);
  const __m128i tens_digits = less_ten_times(tens, hundreds);
  const __m128i hundreds_digits = less_ten_times(hundreds, thousands);
  const __m128i high_pairs =
      _mm_or_si128(thousands, _mm_slli_epi16(hundreds_digits, 8));
  const __m128i low_pairs = _mm_or_si128(tens_digits, _mm_slli_epi16(ones, 8));
  first = _mm_add_epi8(_mm_unpacklo_epi16(high_pairs, low_pairs), base);
  second = _mm_add_epi8(_mm_unpackhi_epi16(high_pairs, low_pairs), base);
}

// The characters of the ten counts, eight to a count, two counts to a
// register in its 64-bit halves (counts 2k and 2k + 1 in register k), each
// digit added to its byte of base: the counts split into groups of four
// by split, two counts to a register, and the groups made characters by
// characters_of_groups.
template <__m128i (*split)(__m128i)>
inline void characters_of_ten_counts(const std::uint32_t* counts, __m128i base,
                                     __m128i (&units)[6]) {
  const __m128i groups_0_to_3 = four_counts_in_groups(
      split(two_counts_at(counts, 0, 2)), split(two_counts_at(counts, 1, 3)));
  const __m128i groups_4_to_7 = four_counts_in_groups(
      split(two_counts_at(counts, 4, 6)), split(two_counts_at(counts, 5, 7)));
  const __m128i groups_8_and_9 =
      _mm_shuffle_epi32(split(two_counts_at(counts, 8, 9)), 0x08);
  characters_of_groups(groups_0_to_3, units[0], units[1], base);
  characters_of_groups(groups_4_to_7, units[2], units[3], base);
  characters_of_groups(groups_8_and_9, units[4], units[5], base);
}

// Writes the line of ten counts of eight digits or more whose top digits,
// above the last eight, are top_length long each: 0, 1 or 2.
template <int top_length>
char* format_one_length_long_line(const std::uint32_t* counts, char* out) {
  static_assert(top_length >= 0 && top_length <= 2);
  [[maybe_unused]] constexpr std::uint32_t lowest[] = {
      long_count_from, hundred_million, 10 * hundred_million};
  [[maybe_unused]] constexpr std::uint32_t highest[] = {
      hundred_million - 1, 10 * hundred_million - 1, UINT32_MAX};
  assert(all_counts_from_to(counts, lowest[top_length], highest[top_length]));
  constexpr int place = 8 + top_length + gap_size;
  __m128i digits[6];
  characters_of_ten_counts<two_long_counts_in_groups>(
      counts, _mm_set1_epi8('0'), digits);
  // Each count's top digits behind its gap, then its eight digits over
  // what of the table's four bytes is not part of the number.
  write_top_digits<false>(hundred_millions_of(counts[0]), out);
#pragma GCC unroll 10
  for (int d = 0; d < 10; ++d) {
    char* const at = out + d * place;
    if (d > 0)
      write_top_digits<true>(hundred_millions_of(counts[d]), at - gap_size);
    if (d % 2 == 0)
      _mm_storel_epi64(reinterpret_cast<__m128i*>(at + top_length),
                       digits[d / 2]);
    else
      _mm_storeh_pd(reinterpret_cast<double*>(at + top_length),
                    _mm_castsi128_pd(digits[d / 2]));
  }
  return write_line_tail(out + 10 * place - gap_size);
}

// Lines of ten counts of six or of seven digits, those of values from
// about 2 10^5 to 10^7, with SSE2: each count has its place, and the
// digits of all ten are worked out at once, as in the one-length long
// line. Two counts to a register are split by one 32 x 32 -> 64 bit
// product each into n / 10^4 and the four digits below it, which the
// twenty groups of four give eight lanes at a time. A count's digits above
// its width are leading zeros in every count; the constant added to the
// digits turns them into spaces, which land on the gap before the count.

// The two counts below 10^8 in a register's 64-bit lanes as two 16-bit
// lanes each, n / 10^4 and the last four digits, the other lanes zero.
inline __m128i two_counts_in_groups(__m128i pair) {
  const __m128i high = ten_thousands_of_two(pair);
  return groups_of_two(high, pair, high);
}

// Writes the line of ten counts of width digits each, width 6 or 7. Out
// of line: inlined into the driver's loop, it had the link-time optimizer
// move part of the tally out of it, 30 to 40 instructions a long value
// more.
template <int width>
[[gnu::noinline]] char* format_fixed_width_line(const std::uint32_t* counts,
                                                char* out) {
  static_assert(width == 6 || width == 7);
  [[maybe_unused]] constexpr std::uint32_t lowest =
      width == 6 ? six_digit_count_from : seven_digit_count_from;
  assert(all_counts_from_to(counts, lowest, 10 * lowest - 1));
  constexpr int place = width + gap_size;
  // Each count's eight characters: its leading zeros, 8 - width of them,
  // as spaces, then its digits.
  const __m128i base = width == 6 ? _mm_set1_epi64x(0x3030303030302020)
                                  : _mm_set1_epi64x(0x3030303030303020);
  __m128i units[6];
  characters_of_ten_counts<two_counts_in_groups>(counts, base, units);
  if constexpr (width == 6) {
    // Eight bytes a count from its gap on: two spaces, six digits. Count
    // 0 has no gap, and goes out shifted past its spaces, its last two
    // bytes overwritten by count 1's gap.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm_srli_epi64(units[0], 16));
#pragma GCC unroll 10
    for (int d = 1; d < 10; ++d) {
      char* const at = out + d * place - gap_size;
      if (d % 2 == 0)
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), units[d / 2]);
      else
        _mm_storeh_pd(reinterpret_cast<double*>(at),
                      _mm_castsi128_pd(units[d / 2]));
    }
  } else {
    // Sixteen bytes a count from the gap's second space on: the space,
    // seven digits and spaces, which give the next gap's first space, the
    // rest overwritten by the next count or the line end. Count 0 goes out
    // shifted past its space.
    const __m128i spaces = _mm_set1_epi8(' ');
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_srli_si128(_mm_unpacklo_epi64(units[0], spaces), 1));
#pragma GCC unroll 10
    for (int d = 1; d < 10; ++d) {
      char* const at = out + d * place - 1;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                       d % 2 == 0 ? _mm_unpacklo_epi64(units[d / 2], spaces)
                                  : _mm_unpackhi_epi64(units[d / 2], spaces));
    }
  }
  return write_line_tail(out + 10 * place - gap_size);
}

// The length of the top digits of a count of eight digits or more.
inline int top_length_of(std::uint32_t n) {
  return n < hundred_million ? 0 : n < 10 * hundred_million ? 1 : 2;
}
#endif

#ifndef NDEBUG
// Whether the ten counts are as format_line requires. Without short cuts,
// each of which a coverage run counts as a branch that no line of the
// tally takes.
bool as_format_line_requires(const std::uint32_t* counts) {
  bool shaped = true;
  for (int d = 0; d < 10; ++d)
    shaped &= (counts[d] >= counts[0]) & (counts[d] <= counts[1]);
  return shaped &
         ((counts[1] < 10000) | (counts[1] >= 100000) | (counts[0] >= 1000));
}
#endif

}  // namespace

char* format_line(const std::uint32_t* counts, char* out) {
  assert(as_format_line_requires(counts));
#if defined(__SSE2__)
  // Where the smallest and the largest count are as long, so are all ten.
  const std::uint32_t smallest = counts[0];
  const std::uint32_t largest = counts[1];
  if (largest < short_count_below) return format_line_below_10000(counts, out);
  if (smallest >= long_count_from) {
    if (top_length_of(largest) != top_length_of(smallest))
      return format_long_line(counts, out);
    switch (top_length_of(largest)) {
      case 0:
        return format_one_length_long_line<0>(counts, out);
      case 1:
        return format_one_length_long_line<1>(counts, out);
    }
    return format_one_length_long_line<2>(counts, out);
  }
  // Where the largest has five digits, the smallest has four at least.
  if (largest < six_digit_count_from)
    return format_line_below_100000(counts, out);
  if (largest < seven_digit_count_from) {
    if (smallest >= six_digit_count_from)
      return format_fixed_width_line<6>(counts, out);
  } else if (largest < long_count_from && smallest >= seven_digit_count_from) {
    return format_fixed_width_line<7>(counts, out);
  }
#endif
  return format_each_count(counts, out);
}
