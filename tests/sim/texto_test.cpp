// The hand parsers of plain decimal numbers and of words against the
// byte-by-byte reading they stand for, on texts as le_texto leaves them.
#include "sim/texto.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace teste_sim {
namespace {

// What decimal_simples must answer: blanks, then 1 to max digits not followed
// by another digit (as "%i": a leading 0 alone, not "0x"); the number and
// where it ends.
std::optional<std::pair<unsigned long, size_t>> referencia(const std::string& t, size_t max,
                                                           bool como_i) {
    size_t k = 0;
    while (k < t.size() && branco(t[k])) k++;
    const size_t d = k;
    unsigned long x = 0;
    while (k < t.size() && digito(t[k]) && k - d < max) x = x * 10 + (t[k++] - '0');
    if (k == d || (k < t.size() && digito(t[k]))) return std::nullopt;
    if (como_i && t[d] == '0' && (k - d > 1 || (k < t.size() && (t[k] == 'x' || t[k] == 'X'))))
        return std::nullopt;
    return std::make_pair(x, k);
}

void confere(const std::string& t, size_t max, bool como_i) {
    SCOPED_TRACE(testing::PrintToString(t) + " max " + std::to_string(max) +
                 (como_i ? " %i" : " %lu"));
    std::string texto = t;
    texto.append(FOLGA, '\0');  // as le_texto leaves it
    const char* p = texto.data();
    unsigned long v = 12345;
    const bool lido = decimal_simples(p, max, como_i, v);
    const auto r = referencia(t, max, como_i);
    ASSERT_EQ(lido, r.has_value());
    if (!lido) {
        EXPECT_EQ(p, texto.data());
        EXPECT_EQ(v, 12345u);
        return;
    }
    EXPECT_EQ(v, r->first);
    EXPECT_EQ(static_cast<size_t>(p - texto.data()), r->second);
}

TEST(DecimalSimples, ComoALeituraDigitoADigito) {
    const std::string casos[] = {"",
                                 " ",
                                 "0",
                                 "7",
                                 "0x1",
                                 "0X",
                                 "00",
                                 "012",
                                 "9 ",
                                 "  42\n",
                                 "\t\r\v\f8:",
                                 "1234567",
                                 "12345678",
                                 "123456789",
                                 "1234567890",
                                 "99999999 9",
                                 "18000000 I5 1",
                                 "9999999999999999999",
                                 "18446744073709551615",
                                 "123456789012345678901",
                                 "1a",
                                 "12/3",
                                 "+1",
                                 "-2",
                                 std::string("12\0"
                                             "3",
                                             4),
                                 std::string("\0"
                                             "5",
                                             2),
                                 "87654321x",
                                 "000000000",
                                 "0000000000000000000",
                                 "5\x1a"};
    for (const std::string& c : casos)
        for (size_t max : {9, 19})
            for (bool como_i : {false, true}) confere(c, max, como_i);
}

TEST(DecimalSimples, TextosSorteados) {
    // Runs of digits of every length around the word of eight, among blanks,
    // letters, NULs and bytes above 0x7f (whose carry must not matter).
    std::mt19937 r(20261222);
    const std::string pecas[] = {"0",    "1",    "5",    "9",         " ",
                                 "\n",   "x",    "/",    ":",         std::string(1, '\0'),
                                 "\x80", "\xff", "\xb9", "0123456789"};
    for (int caso = 0; caso < 20000; caso++) {
        std::string t;
        const int n = std::uniform_int_distribution<int>(0, 12)(r);
        for (int i = 0; i < n; i++)
            t += pecas[std::uniform_int_distribution<size_t>(0, std::size(pecas) - 1)(r)];
        confere(t, caso % 2 ? 9 : 19, caso % 3 == 0);
        if (HasFatalFailure()) return;
    }
}

TEST(FimDaPalavra, ComoALeituraByteAByte) {
    // Words of every length around the word of eight, with control bytes
    // that are not blanks and bytes above 0x7f (a borrow must not matter),
    // ended by each blank and by the NUL of the text's end.
    std::mt19937 r(20261223);
    const std::string pecas[] = {"a",    "I",    "7",    "/",    "\x01", "\x08", "\x0e",
                                 "\x1f", "\x20", "\x21", "\x7f", "\x80", "\xa0", "\xff",
                                 "\t",   "\n",   "\v",   "\f",   "\r"};
    for (int caso = 0; caso < 20000; caso++) {
        std::string t;
        const int n = std::uniform_int_distribution<int>(0, 20)(r);
        for (int i = 0; i < n; i++)
            t += pecas[std::uniform_int_distribution<size_t>(0, std::size(pecas) - 1)(r)];
        std::string texto = t;
        texto.append(FOLGA, '\0');
        size_t k = 0;
        while (texto[k] != '\0' && !branco(texto[k])) k++;
        ASSERT_EQ(static_cast<size_t>(fim_da_palavra(texto.data()) - texto.data()), k)
            << testing::PrintToString(t);
    }
}

}  // namespace
}  // namespace teste_sim
