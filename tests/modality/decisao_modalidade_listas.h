#pragma once
// Every code the modality lists of each paying bank offer: the fixed lists of the bank
// pages, and for the banks whose list comes from the database every code their page
// routines know.

namespace quira::modality::test {

struct ListaModalidades {
    int banco;
    const char *leiaute; // LEIAUTE_PAGFOR, for Bradesco
    const char *codigos; // separated by blanks
};

inline constexpr ListaModalidades listasModalidades[] = {
    {1, "", "01 02 03 04 05 10 30 31 11 16 17 18 21 22 23 24"},
    {33, "", "01 03 05 10 11 16 17 18 20 22 23 24 25 26 27 30 31 35"},
    {341, "", "01 02 03 05 06 07 10 13 16 17 18 19 22 25 27 28 30 31 41 43 60 45 47"},
    {356, "", "01 02 03 10 11 16 17 18 20 22 23 24 25 26 27 30 31 41 43 19"},
    {409, "", "01 02 03 04 30 31 05 06 07"},
    {237, "CNAB 500", "01 02 03 05 07 08 31 30"},
    {237, "CNAB 240",
     "99 04 02 01 05 50 71 72 03 40 73 70 30 10 20 11 31 47 45 43 41 44 16 18 21 27 23 22 24 17 19 25 26"},
    {41, "", "01 03 05 10 41 43 45 20 30 31 11 16 17 18"},
    {422, "", "CC DOC TED CHQ CAB COB"},
    {637, "", "01 03 04 05 41 43 44 50 70 30 31 11 16 17 18 19 20 21 22 23 24 25 26 27 45 47"},
    {745, "", "071 072 073 081 083"},
    {756, "", "01 03 05 41 43 30 31 11 16 17 18"},
    {748, "", "01 03 05 10 41 43 30 31 11 16 17 18"},
    {399, "", "01 02 03 05 07 34 30 31"},
};

} // namespace quira::modality::test
