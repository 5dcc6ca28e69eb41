/*
 * Builds, as text, the SQL scripts that give a PostgreSQL server Oracle's built-in functions,
 * operators and dictionary view, and the module's stored routines. Nothing is run here: the
 * functions return script text, and the statements in it must run in the order they stand, since
 * later bodies call functions made earlier. OracleFunctionsScript makes the QUIRA_ORA schema with
 * plain CREATE statements, and the other scripts use CREATE OR REPLACE on top of it. Repetitive
 * overloads are generated by loops over argument counts or types. What varies by session, such as
 * the company or the decimal separator, is read from "quira." settings when a function is called.
 */
#include "platform/oracle/pg_functions.h"

#include "platform/oracle/routines/error_texts.h"
#include "platform/oracle/schema_fault.h"

namespace ora::detail {

// Each session searches QUIRA_ORA before the server's own catalog, so that its functions
// and operators take the place of the server's where Oracle means something else by the
// same name (TO_DATE keeps the time; a date minus a date is a number of days).
namespace {

// DECODE of four to twelve pairs, with and without the default (the shorter ones are
// written out in the script).
QString longerDecodes()
{
    // Two forms for each count from 4 to 12, so 18 functions. They must not overlap the
    // hand-written ones of one to three pairs in OracleFunctionsScript: these are plain CREATE
    // statements, and a second function of the same name and argument types would stop the script.
    QString script;
    for (int pairs = 4; pairs <= 12; ++pairs)
        for (const bool withDefault : {false, true}) {
            // The key and its searches share anyelement, so the server wants them all of one type,
            // while the results and the default share anycompatible and are brought to a common
            // type. DECODE of a numeric column may therefore mix integer and numeric results, but
            // not a text search with a numeric key; keys given as text go to textKeyDecodes.
            QStringList arguments{QStringLiteral("k anyelement")};
            QStringList cases;
            for (int n = 1; n <= pairs; ++n) {
                // Search and result alternate as in Oracle's own argument order. Four pairs
                // without a default make 9 arguments and with one make 10, so the argument count
                // alone tells the two forms apart: an odd count has no default, an even one has it
                // last.
                arguments << QStringLiteral("s%1 anyelement").arg(n) << QStringLiteral("r%1 anycompatible").arg(n);
                // IS NOT DISTINCT FROM lets a Null key match a Null search, as Oracle's DECODE
                // does; a plain = would give Null there and the pair would never be chosen. The
                // single number fills both places of %1, so search 3 goes with result 3.
                cases << QStringLiteral("WHEN k IS NOT DISTINCT FROM s%1 THEN r%1").arg(n);
            }
            // Without this ELSE the CASE gives Null when no search matches, which is what DECODE
            // without a default gives. The default must come after every pair, as the last
            // argument, because a call is matched to the function by position.
            if (withDefault) {
                arguments << QStringLiteral("d anycompatible");
                cases << QStringLiteral("ELSE d");
            }
            // Both texts go in with one arg call, which fills the places in a single pass. Chained
            // calls would search the text already put in for further place marks.
            script += QStringLiteral("CREATE FUNCTION quira_ora.decode(%1) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS\n"
                                     "  $$ SELECT CASE %2 END $$;\n")
                          .arg(arguments.join(QStringLiteral(", ")), cases.join(QLatin1Char(' ')));
        }
    return script;
}

// Oracle's text functions: a number in a text's place is its text, positions and
// lengths lose their fractions, SUBSTR counts a place below zero from the end, an empty
// text is a Null (given or made) and a length below one gives a Null, as on Oracle.
QString oracleTextFunctions()
{
    // Calls to the server's own functions are written pg_catalog.x because sessions search
    // QUIRA_ORA first: a bare length or ltrim inside the function of that name could find itself.
    // substr_start turns Oracle's position into the server's: for 'ABCDE', -2 becomes 5 - 2 + 1 =
    // 4 and gives 'DE', 0 becomes 1, 2.7 becomes 2, and -6 lies before the text and gives Null.
    // The length is capped at 2147483647 so that its cast to integer cannot overflow. Without any
    // of the listed collations, upper and lower are not made here and the server's own answer.
    QString script = QStringLiteral(R"sql(
CREATE FUNCTION quira_ora.substr_start(len integer, p numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT CAST(CASE WHEN trunc(p) = 0 THEN 1 WHEN p > 0 THEN trunc(p) WHEN -trunc(p) > len THEN NULL
                   ELSE len + trunc(p) + 1 END AS integer)
$$;
CREATE FUNCTION quira_ora.ora_substr(s text, p numeric, l numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN trunc(l) < 1 THEN NULL
              ELSE NULLIF(pg_catalog.substr(s, quira_ora.substr_start(pg_catalog.length(s), p), CAST(LEAST(trunc(l), 2147483647) AS integer)), '') END
$$;
CREATE FUNCTION quira_ora.ora_substr(s text, p numeric) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT NULLIF(pg_catalog.substr(s, quira_ora.substr_start(pg_catalog.length(s), p)), '') $$;
CREATE FUNCTION quira_ora.length(s text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT pg_catalog.length(NULLIF(s, '')) $$;
CREATE FUNCTION quira_ora.ltrim(s text, c text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT NULLIF(pg_catalog.ltrim(s, NULLIF(c, '')), '') $$;
CREATE FUNCTION quira_ora.ora_btrim(s text, c text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT NULLIF(pg_catalog.btrim(s, NULLIF(c, '')), '') $$;
CREATE FUNCTION quira_ora.rtrim(s text, c text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT NULLIF(pg_catalog.rtrim(s, NULLIF(c, '')), '') $$;
CREATE FUNCTION quira_ora.ora_lpad(s text, n numeric, f text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN trunc(n) < 1 OR f = '' THEN NULL ELSE NULLIF(pg_catalog.lpad(s, CAST(trunc(n) AS integer), f), '') END $$;
CREATE FUNCTION quira_ora.ora_rpad(s text, n numeric, f text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN trunc(n) < 1 OR f = '' THEN NULL ELSE NULLIF(pg_catalog.rpad(s, CAST(trunc(n) AS integer), f), '') END $$;
CREATE FUNCTION quira_ora.ora_lpad(s text, n numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT quira_ora.ora_lpad(s, n, ' ') $$;
CREATE FUNCTION quira_ora.ora_rpad(s text, n numeric) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT quira_ora.ora_rpad(s, n, ' ') $$;
-- TRANSLATE with a Null (an empty text is one) anywhere gives a Null.
CREATE FUNCTION quira_ora.translate(s text, f text, t text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN f = '' OR t = '' THEN NULL ELSE NULLIF(pg_catalog.translate(s, f, t), '') END $$;
-- A number joined to a text is its text.
CREATE FUNCTION quira_ora.concat_text_number(a text, b numeric) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.concat_text(a, quira_ora.number_text(b)) $$;
CREATE FUNCTION quira_ora.concat_number_text(a numeric, b text) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.concat_text(quira_ora.number_text(a), b) $$;
CREATE OPERATOR quira_ora.|| (LEFTARG = text, RIGHTARG = numeric, FUNCTION = quira_ora.concat_text_number);
CREATE OPERATOR quira_ora.|| (LEFTARG = numeric, RIGHTARG = text, FUNCTION = quira_ora.concat_number_text);
-- UPPER and LOWER of every letter, accented ones too, whatever the database's own locale:
-- by the first collation of the server's that knows them.
DO $do$
DECLARE
  c text := (SELECT collname FROM pg_collation WHERE collname IN ('und-x-icu', 'C.utf8', 'C.UTF-8')
              ORDER BY collname = 'und-x-icu' DESC LIMIT 1);
BEGIN
  IF c IS NOT NULL THEN
    EXECUTE format('CREATE FUNCTION quira_ora.upper(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT pg_catalog.upper(s COLLATE %I) $f$', c);
    EXECUTE format('CREATE FUNCTION quira_ora.lower(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $f$ SELECT pg_catalog.lower(s COLLATE %I) $f$', c);
  END IF;
END
$do$;
-- GREATEST and LEAST of a Null are a Null.
CREATE FUNCTION quira_ora.ora_greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT max(x) FROM unnest(v) AS x) END $$;
CREATE FUNCTION quira_ora.ora_least(VARIADIC v anycompatiblearray) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN array_position(v, NULL) IS NULL THEN (SELECT min(x) FROM unnest(v) AS x) END $$;
-- MOD by zero is the number itself.
CREATE FUNCTION quira_ora.mod(a numeric, b numeric) RETURNS numeric LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $$;
CREATE FUNCTION quira_ora.mod(a integer, b integer) RETURNS integer LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $$;
CREATE FUNCTION quira_ora.mod(a bigint, b bigint) RETURNS bigint LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $$;
-- TRUNC of a text truncates its number.
CREATE FUNCTION quira_ora.trunc(t text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(quira_ora.to_number(t)) $$;
)sql");
    // Whole numbers joined to a text, as the server would otherwise find two ways to join them.
    for (const char *type : {"integer", "bigint"})
        script += QStringLiteral("CREATE FUNCTION quira_ora.concat_text_%2(a text, b %1) RETURNS text LANGUAGE sql IMMUTABLE AS\n"
                                 "  $$ SELECT quira_ora.concat_text(a, CAST(b AS text)) $$;\n"
                                 "CREATE FUNCTION quira_ora.concat_%2_text(a %1, b text) RETURNS text LANGUAGE sql IMMUTABLE AS\n"
                                 "  $$ SELECT quira_ora.concat_text(CAST(a AS text), b) $$;\n"
                                 "CREATE OPERATOR quira_ora.|| (LEFTARG = text, RIGHTARG = %1, FUNCTION = quira_ora.concat_text_%2);\n"
                                 "CREATE OPERATOR quira_ora.|| (LEFTARG = %1, RIGHTARG = text, FUNCTION = quira_ora.concat_%2_text);\n")
                      .arg(QString::fromLatin1(type), QString::fromLatin1(type).left(3));
    // The same of a number, as its text.
    struct OfNumber {
        // The function's name, its argument list as SQL, and the expression that is its body. The
        // expression uses the argument names of the list beside it, so the two have to be changed
        // together.
        const char *name, *arguments, *call;
    };
    // The server turns a number into text by itself only on assignment, not to match a function's
    // argument, so SUBSTR or LPAD of a numeric column would find no function without these forms.
    // Each converts its numbers with number_text and passes them on to the text form made above,
    // which holds the real rules. An integer argument reaches them too, since the server widens it
    // to numeric unasked. For example LPAD(7, 3, 0) takes the form with three numerics and gives
    // '007'.
    const OfNumber ofNumber[] = {
        {"ora_substr", "s numeric, p numeric, l numeric", "quira_ora.ora_substr(quira_ora.number_text(s), p, l)"},
        {"ora_substr", "s numeric, p numeric", "quira_ora.ora_substr(quira_ora.number_text(s), p)"},
        {"length", "s numeric", "quira_ora.length(quira_ora.number_text(s))"},
        {"ltrim", "s numeric, c text", "quira_ora.ltrim(quira_ora.number_text(s), c)"},
        {"rtrim", "s numeric, c text", "quira_ora.rtrim(quira_ora.number_text(s), c)"},
        {"ora_btrim", "s numeric, c text", "quira_ora.ora_btrim(quira_ora.number_text(s), c)"},
        {"ora_lpad", "s numeric, n numeric, f text", "quira_ora.ora_lpad(quira_ora.number_text(s), n, f)"},
        {"ora_rpad", "s numeric, n numeric, f text", "quira_ora.ora_rpad(quira_ora.number_text(s), n, f)"},
        {"ora_lpad", "s numeric, n numeric", "quira_ora.ora_lpad(quira_ora.number_text(s), n, ' ')"},
        {"ora_lpad", "s text, n numeric, f numeric", "quira_ora.ora_lpad(s, n, quira_ora.number_text(f))"},
        {"ora_rpad", "s text, n numeric, f numeric", "quira_ora.ora_rpad(s, n, quira_ora.number_text(f))"},
        {"ora_lpad", "s numeric, n numeric, f numeric", "quira_ora.ora_lpad(quira_ora.number_text(s), n, quira_ora.number_text(f))"},
        {"ora_rpad", "s numeric, n numeric, f numeric", "quira_ora.ora_rpad(quira_ora.number_text(s), n, quira_ora.number_text(f))"},
        {"ora_rpad", "s numeric, n numeric", "quira_ora.ora_rpad(quira_ora.number_text(s), n, ' ')"},
        {"translate", "s numeric, f numeric, t text", "quira_ora.translate(quira_ora.number_text(s), quira_ora.number_text(f), t)"},
        {"translate", "s numeric, f text, t text", "quira_ora.translate(quira_ora.number_text(s), f, t)"},
    };
    // STABLE and not IMMUTABLE, because number_text reads the session's decimal separator and the
    // same number can give another text after it changes. LENGTH is the one entry whose result is
    // an integer; a new entry that returns something other than text needs its own case in this
    // choice.
    for (const OfNumber &f : ofNumber)
        script += QStringLiteral("CREATE FUNCTION quira_ora.%1(%2) RETURNS %3 LANGUAGE sql STABLE AS $$ SELECT %4 $$;\n")
                      .arg(QString::fromLatin1(f.name), QString::fromLatin1(f.arguments),
                           QString::fromLatin1(qstrcmp(f.name, "length") == 0 ? "integer" : "text"), QString::fromLatin1(f.call));
    return script;
}

// TO_CHAR of a number by a mask: G and D are the session's group and decimal separators
// (the point and the comma of the mask itself stay as written), and a number wider than
// the mask is a row of #s one longer than the mask, as on Oracle.
QString numberMasks()
{
    // A mask with neither comma nor point has its G and D written as comma and point first, so the
    // server's locale plays no part; the result then has the two swapped when the session's
    // separator is a comma, which is also the default when the setting is missing or empty. 1234.5
    // by 'FM9G999D00' becomes '1,234.50' and then '1.234,50'. A mask with its own comma or point
    // skips both steps. The server marks a number too wide with #, so 100 by '99' is answered with
    // three of them; a leading FM does not count towards the width.
    QString script = QStringLiteral(R"sql(
CREATE FUNCTION quira_ora.number_mask(n numeric, fmt text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN strpos(r, '#') > 0 THEN repeat('#', pg_catalog.length(regexp_replace(fmt, '^[Ff][Mm]', '')) + 1)
              WHEN NOT plain THEN r
              WHEN COALESCE(NULLIF(current_setting('quira.nls_decimal', true), ''), ',') = ',' THEN pg_catalog.translate(r, ',.', '.,')
              ELSE r END
    FROM (SELECT strpos(fmt, ',') = 0 AND strpos(fmt, '.') = 0 AS plain) m,
         LATERAL (SELECT pg_catalog.to_char(n, CASE WHEN m.plain THEN pg_catalog.translate(fmt, 'GgDd', ',,..') ELSE fmt END) AS r) t
$$;
)sql");
    // Each type needs its own form although all go through numeric. The server has to_char for
    // these same types in its catalog, and an exact match of types beats a conversion: with the
    // numeric form alone, TO_CHAR of an integer column would go to the server's function and miss
    // these rules.
    for (const char *type : {"numeric", "integer", "bigint", "double precision"})
        script += QStringLiteral("CREATE FUNCTION quira_ora.to_char(n %1, fmt text) RETURNS text LANGUAGE sql STABLE AS\n"
                                 "  $$ SELECT quira_ora.number_mask(CAST(n AS numeric), fmt) $$;\n")
                      .arg(QString::fromLatin1(type));
    return script;
}

// The names of a date mask in Portuguese (MONTH, MON, DAY, DY, in the letter case of the
// mask's word, padded to the longest unless FM), and FM as Oracle reads it: a switch for the
// rest of the mask, where the server's applies to the next element only.
QString dateMasks()
{
    // Makes an SQL array literal of the names in one letter case: form 0 is all capitals, 1 a
    // capital first letter, 2 all small. The numbers must agree with the variable "form" in
    // date_mask, which picks element form + 1 because the server's arrays count from 1.
    const auto array = [](const QStringList &names, int form) {
        QStringList out;
        for (const QString &n : names) {
            // Only the first letter of the whole name is raised in form 1, not the one after a
            // hyphen: "SEGUNDA-FEIRA" gives "Segunda-feira".
            const QString shown = form == 0 ? n.toUpper() : form == 1 ? n.left(1).toUpper() + n.mid(1).toLower() : n.toLower();
            // The names are quoted without escaping, which holds as long as none of them contains
            // a single quote.
            out << QLatin1Char('\'') + shown + QLatin1Char('\'');
        }
        return QStringLiteral("ARRAY[%1]").arg(out.join(QStringLiteral(", ")));
    };
    // January first: date_mask uses the month's number, 1 to 12, directly as the index. The
    // longest name, FEVEREIRO, has 9 letters, and date_mask pads every month to that width, so a
    // longer name would need the 9 changed there.
    const QStringList months = QStringLiteral("JANEIRO FEVEREIRO MARÇO ABRIL MAIO JUNHO JULHO AGOSTO SETEMBRO OUTUBRO NOVEMBRO DEZEMBRO")
                                   .split(QLatin1Char(' '));
    // Each short name must stand at the same index as its full name, and date_mask pads them all
    // to 3.
    const QStringList monthShort = QStringLiteral("JAN FEV MAR ABR MAI JUN JUL AGO SET OUT NOV DEZ").split(QLatin1Char(' '));
    // Sunday first, because the server's day of the week is 0 for Sunday and date_mask adds 1: a
    // Saturday is 6, so it reads element 7, SÁBADO. The width of 13 used for padding is that of
    // SEGUNDA-FEIRA.
    const QStringList days = QStringLiteral("DOMINGO SEGUNDA-FEIRA TERÇA-FEIRA QUARTA-FEIRA QUINTA-FEIRA SEXTA-FEIRA SÁBADO")
                                 .split(QLatin1Char(' '));
    // In the same Sunday-first order as the full names, since one index serves both lists.
    const QStringList dayShort = QStringLiteral("DOM SEG TER QUA QUI SEX SÁB").split(QLatin1Char(' '));
    // The declarations of the arrays, put into the DECLARE part of date_mask below; the variable
    // names there, such as months0 or dshort2, are made by the loop that follows.
    QString names;
    // Twelve arrays, four for each letter case. The form's number fills every %1 first, which
    // leaves %2 to %5 for the four arrays given together in the second call; the two calls cannot
    // change places.
    for (int form = 0; form < 3; ++form)
        names += QStringLiteral("  months%1 text[] := %2;\n  mshort%1 text[] := %3;\n  days%1 text[] := %4;\n  dshort%1 text[] := %5;\n")
                     .arg(form)
                     .arg(array(months, form), array(monthShort, form), array(days, form), array(dayShort, form));
    // date_mask rewrites Oracle's mask into one for the server's to_char. Element words are tried
    // in order and the first that fits wins, so a longer word must precede its prefix: MONTH
    // before MON, DDD and DD before D. Names go in as quoted text, so the server copies them, and
    // quoted text of the mask is kept. FM flips a switch, and while it is on each element that is
    // no name gets its own FM. For 5 March, 'FMDD "de" MONTH' becomes 'FMDD "de" "MARÇO"' and
    // gives '5 de MARÇO'. Masks without names or FM skip all this.
    return QStringLiteral(R"sql(
CREATE FUNCTION quira_ora.date_mask(d timestamp, fmt text) RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
%1  elements text[] := ARRAY['YYYY', 'HH24', 'HH12', 'MONTH', 'DDD', 'DAY', 'MON', 'YY', 'MM', 'DD', 'DY', 'HH', 'MI', 'SS',
                               'AM', 'PM', 'D', 'Q', 'J'];
  mask text := '';
  i integer := 1;
  n integer := pg_catalog.length(fmt);
  fm boolean := false;
  e text;
  w text;
  name text;
  form integer;
  k integer;
  q integer;
BEGIN
  IF d IS NULL OR fmt IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE i <= n LOOP
    IF pg_catalog.substr(fmt, i, 1) = '"' THEN
      q := strpos(pg_catalog.substr(fmt, i + 1), '"');
      IF q = 0 THEN
        mask := mask || pg_catalog.substr(fmt, i);
        EXIT;
      END IF;
      mask := mask || pg_catalog.substr(fmt, i, q + 1);
      i := i + q + 1;
      CONTINUE;
    END IF;
    IF upper(pg_catalog.substr(fmt, i, 2)) = 'FM' THEN
      fm := NOT fm;
      i := i + 2;
      CONTINUE;
    END IF;
    e := NULL;
    FOREACH w IN ARRAY elements LOOP
      IF upper(pg_catalog.substr(fmt, i, pg_catalog.length(w))) = w THEN
        e := w;
        EXIT;
      END IF;
    END LOOP;
    IF e IS NULL THEN
      mask := mask || pg_catalog.substr(fmt, i, 1);
      i := i + 1;
      CONTINUE;
    END IF;
    w := pg_catalog.substr(fmt, i, pg_catalog.length(e));
    IF e IN ('MONTH', 'MON', 'DAY', 'DY') THEN
      form := CASE WHEN w = upper(w) THEN 0 WHEN pg_catalog.substr(w, 1, 1) = upper(pg_catalog.substr(w, 1, 1)) THEN 1 ELSE 2 END;
      k := CASE WHEN e IN ('MONTH', 'MON') THEN CAST(extract(month FROM d) AS integer) ELSE CAST(extract(dow FROM d) AS integer) + 1 END;
      name := CASE e WHEN 'MONTH' THEN (ARRAY[months0[k], months1[k], months2[k]])[form + 1]
                     WHEN 'MON' THEN (ARRAY[mshort0[k], mshort1[k], mshort2[k]])[form + 1]
                     WHEN 'DAY' THEN (ARRAY[days0[k], days1[k], days2[k]])[form + 1]
                     ELSE (ARRAY[dshort0[k], dshort1[k], dshort2[k]])[form + 1] END;
      IF NOT fm THEN
        name := pg_catalog.rpad(name, CASE e WHEN 'MONTH' THEN 9 WHEN 'DAY' THEN 13 ELSE 3 END);
      END IF;
      mask := mask || '"' || name || '"';
    ELSE
      mask := mask || CASE WHEN fm THEN 'FM' ELSE '' END || w;
    END IF;
    i := i + pg_catalog.length(e);
  END LOOP;
  RETURN pg_catalog.to_char(d, mask);
END
$$;
CREATE FUNCTION quira_ora.to_char(d timestamp, fmt text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN fmt ~* '(MON|DAY|DY|FM)' THEN quira_ora.date_mask(d, fmt) ELSE pg_catalog.to_char(d, fmt) END
$$;
)sql").arg(names);
}

// INSTR from a place (below zero: counted from the end, looking backwards) for the n-th
// time; 0 where it is not found.
QString positionsOfTexts()
{
    // The place returned is counted from the start of the text whichever way the search goes. A
    // place below zero starts at the lesser of that place and the last one where the text sought
    // still fits. For 'ABCABC', 'BC', -1, 2 that is the lesser of 6 and 5; 'BC' is found at 5,
    // then at 2, so the answer is 2. Each step moves one character, so overlapping finds count:
    // 'AA' is in 'AAA' twice. A place of 0 gives 0; a Null argument, an empty text sought or a
    // count below one gives Null.
    return QStringLiteral(R"sql(
CREATE FUNCTION quira_ora.instr(s text, sub text, p numeric, n numeric) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  len integer := pg_catalog.length(s);
  sl integer := pg_catalog.length(sub);
  i integer;
  found integer := 0;
BEGIN
  IF s IS NULL OR sub IS NULL OR sub = '' OR p IS NULL OR n IS NULL OR trunc(n) < 1 THEN
    RETURN NULL;
  END IF;
  IF trunc(p) = 0 THEN
    RETURN 0;
  END IF;
  i := CASE WHEN p > 0 THEN CAST(trunc(p) AS integer) ELSE LEAST(len + CAST(trunc(p) AS integer) + 1, len - sl + 1) END;
  WHILE i >= 1 AND i <= len - sl + 1 LOOP
    IF pg_catalog.substr(s, i, sl) = sub THEN
      found := found + 1;
      IF found = trunc(n) THEN
        RETURN i;
      END IF;
    END IF;
    i := i + CASE WHEN p > 0 THEN 1 ELSE -1 END;
  END LOOP;
  RETURN 0;
END
$$;
CREATE FUNCTION quira_ora.instr(s text, sub text, p numeric) RETURNS integer LANGUAGE sql IMMUTABLE AS
  $$ SELECT quira_ora.instr(s, sub, p, 1) $$;
)sql");
}


// DECODE whose key and searches are texts the server cannot type (parameters bound as
// text, Nulls, literals): it takes them as texts, where the form above finds no type for
// its key. Its results are of any kind alike, or texts too: a parameter both the key and a
// result (DECODE(:a, :b, COLUMN, :a)) is then one text. A typed key (a column, a number)
// still goes to the form above.
QString textKeyDecodes()
{
    // Two kinds of result, 1 to 12 pairs, with and without a default: 48 functions. Unlike the
    // typed forms, these start at one pair, because no hand-written form has a key of type text.
    QString script;
    // The first set leaves the results polymorphic, so DECODE of a text key can still return a
    // number or a date; the second fixes them as text. Both are needed, and they differ in the
    // types of their results and default.
    for (const char *result : {"anycompatible", "text"})
        for (int pairs = 1; pairs <= 12; ++pairs)
            for (const bool withDefault : {false, true}) {
                // The key is plain text rather than anyelement, so a bound parameter or a bare
                // Null has a type to settle on, which a polymorphic argument cannot give it.
                QStringList arguments{QStringLiteral("k text")};
                QStringList cases;
                for (int n = 1; n <= pairs; ++n) {
                    // The result's type is one for all the pairs of a function. With "text" and
                    // two pairs the list reads k text, s1 text, r1 text, s2 text, r2 text.
                    arguments << QStringLiteral("s%1 text").arg(n) << QStringLiteral("r%1 %2").arg(n).arg(QLatin1String(result));
                    // The same Null rule as in longerDecodes: a Null key finds a Null search. The
                    // comparison is of texts, so '1' does not match '1.0'.
                    cases << QStringLiteral("WHEN k IS NOT DISTINCT FROM s%1 THEN r%1").arg(n);
                }
                // The default takes the type of the results, for it is one of the values the CASE
                // may return.
                if (withDefault) {
                    arguments << QStringLiteral("d %1").arg(QLatin1String(result));
                    cases << QStringLiteral("ELSE d");
                }
                // The declared result type must be the one the results were given above, or the
                // server would refuse the definition.
                script += QStringLiteral("CREATE FUNCTION quira_ora.decode(%1) RETURNS %2 LANGUAGE sql IMMUTABLE AS\n"
                                         "  $$ SELECT CASE %3 END $$;\n")
                              .arg(arguments.join(QStringLiteral(", ")), QLatin1String(result), cases.join(QLatin1Char(' ')));
            }
    return script;
}

// Oracle's dictionary of columns over the server's: each column of the module's schemas
// with the type its script declared as Oracle names it (a text's size goes on the
// server, which keeps none).
QString dictionaryViews()
{
    // A column's comment that begins with 'quira:' holds Oracle's type, and the text from its 7th
    // character on is taken: 'quira:NUMBER(10,2)' shows as NUMBER(10,2). Other columns have their
    // type derived from the server's, with no size for VARCHAR2. The clob domain lets a CLOB
    // column be told from any other text, as a domain's column reports text as its data type. The
    // joins are outer ones, so a column without a comment still appears. The classoid condition
    // keeps out comments on other kinds of objects, whose numbers could coincide with a table's.
    return QStringLiteral(R"sql(
CREATE DOMAIN quira_ora.clob AS text;
CREATE VIEW quira_ora.all_tab_columns AS
  SELECT CAST(upper(c.table_schema) AS varchar) AS owner, CAST(upper(c.table_name) AS varchar) AS table_name,
         CAST(upper(c.column_name) AS varchar) AS column_name,
         CAST(CASE WHEN d.description LIKE 'quira:%' THEN substr(d.description, 7) ELSE CASE c.data_type
                WHEN 'timestamp without time zone' THEN 'DATE'
                WHEN 'numeric' THEN CASE WHEN c.numeric_precision IS NULL THEN 'NUMBER'
                                         ELSE concat('NUMBER(', c.numeric_precision, ',', c.numeric_scale, ')') END
                WHEN 'bigint' THEN 'INTEGER'
                WHEN 'integer' THEN 'INTEGER'
                WHEN 'character varying' THEN 'VARCHAR2'
                WHEN 'character' THEN concat('CHAR(', c.character_maximum_length, ')')
                WHEN 'text' THEN CASE WHEN c.domain_schema = 'quira_ora' AND c.domain_name = 'clob' THEN 'CLOB'
                                      ELSE 'VARCHAR2' END
                WHEN 'bytea' THEN 'BLOB'
                WHEN 'double precision' THEN 'FLOAT'
                ELSE upper(c.data_type) END END AS varchar) AS data_type,
         CAST(c.ordinal_position AS integer) AS column_id,
         CAST(CASE c.is_nullable WHEN 'YES' THEN 'Y' ELSE 'N' END AS varchar) AS nullable
    FROM information_schema.columns c
    LEFT JOIN pg_catalog.pg_namespace n ON n.nspname = c.table_schema
    LEFT JOIN pg_catalog.pg_class t ON t.relnamespace = n.oid AND t.relname = c.table_name
    LEFT JOIN pg_catalog.pg_description d ON d.objoid = t.oid AND d.classoid = 'pg_catalog.pg_class'::regclass
                                         AND d.objsubid = c.ordinal_position
   WHERE c.table_schema NOT IN ('pg_catalog', 'information_schema', 'quira_ora') AND c.table_schema NOT LIKE 'pg\_%';
)sql");
}

// Oracle's implicit conversions where a text meets a number: a number in a text's place
// is its text as TO_CHAR gives it (the session's decimal separator, ",5" for 0.5), and
// NVL takes a text and a number either way round, its result of its first value's kind.
// The choices of one kind are written out for the server to prefer them over the ones
// that convert: NVL(a text, 'x') stays a text, NVL(a number, 0) a number of its own kind.
QString implicitConversions()
{
    // number_text is the base of every number-to-text conversion in QUIRA_ORA. It drops trailing
    // zeros, then the zero before the point, then puts in the session's separator, a comma by
    // default: 0.50 becomes '0.5', '.5' and at last ',5', and 10.00 becomes '10'. NVL of a number
    // and a text converts the text only when the number is Null, and reads it with a point as its
    // decimal mark. SUM of texts starts from Null: '10', 'x', Null and '2.5' give 12.5, while a
    // column of Nulls alone stays Null.
    QString script = QStringLiteral(R"sql(
CREATE FUNCTION quira_ora.number_text(n numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.replace(regexp_replace(CAST(trim_scale(n) AS text), '^(-?)0[.]', '\1.'), '.',
                 COALESCE(NULLIF(current_setting('quira.nls_decimal', true), ''), ','))
$$;
CREATE FUNCTION quira_ora.to_char(n numeric) RETURNS text LANGUAGE sql STABLE AS $$ SELECT quira_ora.number_text(n) $$;
CREATE FUNCTION quira_ora.nvl(a text, b numeric) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT COALESCE(a, quira_ora.number_text(b)) $$;
CREATE FUNCTION quira_ora.nvl(a varchar, b numeric) RETURNS varchar LANGUAGE sql STABLE AS
  $$ SELECT COALESCE(a, quira_ora.number_text(b)) $$;
CREATE FUNCTION quira_ora.nvl(a numeric, b text) RETURNS numeric LANGUAGE sql IMMUTABLE AS
  $$ SELECT COALESCE(a, CAST(NULLIF(trim(b), '') AS numeric)) $$;

-- SUM of a text column sums the numbers its texts are; a text that is none adds nothing,
-- as on the embedded engine.
CREATE FUNCTION quira_ora.sum_text_step(total numeric, t text) RETURNS numeric LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN t IS NULL THEN total ELSE COALESCE(total, 0) + COALESCE(quira_ora.number_of_text(t), 0) END $$;
CREATE AGGREGATE quira_ora.sum(text) (SFUNC = quira_ora.sum_text_step, STYPE = numeric);

-- REPLACE without its third text takes the second out; a Null or empty second changes
-- nothing; an empty result is a Null, as every empty text is on Oracle.
CREATE FUNCTION quira_ora.replace(s text, f text, r text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT NULLIF(CASE WHEN f IS NULL OR f = '' THEN s ELSE pg_catalog.replace(s, f, COALESCE(r, '')) END, '')
$$;
CREATE FUNCTION quira_ora.replace(s text, f text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT quira_ora.replace(s, f, NULL) $$;
CREATE FUNCTION quira_ora.replace(s numeric, f text, r text) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.replace(quira_ora.number_text(s), f, r) $$;
CREATE FUNCTION quira_ora.replace(s numeric, f numeric, r text) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.replace(quira_ora.number_text(s), quira_ora.number_text(f), r) $$;
CREATE FUNCTION quira_ora.replace(s text, f numeric, r text) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.replace(s, quira_ora.number_text(f), r) $$;
CREATE FUNCTION quira_ora.replace(s numeric, f text) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.replace(quira_ora.number_text(s), f, NULL) $$;
CREATE FUNCTION quira_ora.replace(s numeric, f numeric) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.replace(quira_ora.number_text(s), quira_ora.number_text(f), NULL) $$;
CREATE FUNCTION quira_ora.replace(s text, f numeric) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT quira_ora.replace(s, quira_ora.number_text(f), NULL) $$;
)sql");
    // These parts come after the text above because their SQL bodies call number_text, and the
    // server checks the body of an SQL function when it is created. The same holds within each
    // part, as with to_char of a date, which stands after the date_mask it calls.
    script += dictionaryViews() + oracleTextFunctions() + numberMasks() + dateMasks() + positionsOfTexts();
    // Both arguments and the result are of one type, so a call such as NVL(COLUMN, 0) on an
    // integer column is an exact match. The polymorphic nvl of the base script serves the mixed
    // pairs. A type added here must not already have an nvl with the same two arguments in the
    // script.
    for (const char *type : {"character varying", "text", "character", "integer", "bigint", "numeric", "double precision", "timestamp"})
        script += QStringLiteral("CREATE FUNCTION quira_ora.nvl(a %1, b %1) RETURNS %1 LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(a, b) $$;\n")
                      .arg(QString::fromLatin1(type));
    return script;
}

} // namespace

// The script for a database that does not have QUIRA_ORA yet: it creates the schema with no OR
// REPLACE, so a second run stops at its first statement. It sets the schema's version row to 0.
// The pieces joined at its end are in an order that counts: implicitConversions is last because
// its functions call to_number, number_of_text and concat_text, which the base text makes.
QString OracleFunctionsScript()
{
    // Within these bodies, OPERATOR(pg_catalog.-) asks for the server's own subtraction: a plain
    // minus between two timestamps could find this schema's operator, which gives a number of days
    // and not an interval, and days_between would call itself. to_number reads '1.234,56' and
    // '1,234.56' both as 1234.56, but '1.234' as 1.234, since a lone point is the decimal mark. A
    // text that is no number becomes Null when compared with a number, so it satisfies neither =
    // nor <>. to_integer gives 2 for 01/01/1900, 12 for '12abc' and 0 for 'abc'.
    return QStringLiteral(R"sql(
CREATE SCHEMA quira_ora;
CREATE TABLE quira_ora.schema_version (version integer NOT NULL);
INSERT INTO quira_ora.schema_version (version) VALUES (0);
CREATE TABLE quira_ora.session_object (id serial PRIMARY KEY, definition text NOT NULL UNIQUE);
CREATE VIEW quira_ora.dual AS SELECT CAST('X' AS varchar(1)) AS dummy;

CREATE FUNCTION quira_ora.sysdate() RETURNS timestamp(3) LANGUAGE sql STABLE AS $$
  SELECT COALESCE(CAST(NULLIF(current_setting('quira.sysdate', true), '') AS timestamp(3)), CAST(localtimestamp AS timestamp(3)))
$$;
-- The account the session works as: the one the module names for it (the ERP's user), else
-- the server's login.
CREATE FUNCTION quira_ora.ora_user() RETURNS varchar LANGUAGE sql STABLE AS
  $$ SELECT COALESCE(NULLIF(current_setting('quira.user', true), ''), upper(CAST(session_user AS text))) $$;
-- The same under Oracle's name, so that a result's column that reads it is called USER.
CREATE FUNCTION quira_ora."user"() RETURNS varchar LANGUAGE sql STABLE AS $$ SELECT quira_ora.ora_user() $$;

CREATE FUNCTION quira_ora.nvl(a anycompatible, b anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(a, b) $$;
CREATE FUNCTION quira_ora.nvl2(a anyelement, b anycompatible, c anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN a IS NOT NULL THEN b ELSE c END $$;
CREATE FUNCTION quira_ora.decode(k anyelement, s1 anyelement, r1 anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN k IS NOT DISTINCT FROM s1 THEN r1 END $$;
CREATE FUNCTION quira_ora.decode(k anyelement, s1 anyelement, r1 anycompatible, d anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN k IS NOT DISTINCT FROM s1 THEN r1 ELSE d END $$;
CREATE FUNCTION quira_ora.decode(k anyelement, s1 anyelement, r1 anycompatible, s2 anyelement, r2 anycompatible) RETURNS anycompatible
  LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN k IS NOT DISTINCT FROM s1 THEN r1 WHEN k IS NOT DISTINCT FROM s2 THEN r2 END $$;
CREATE FUNCTION quira_ora.decode(k anyelement, s1 anyelement, r1 anycompatible, s2 anyelement, r2 anycompatible, d anycompatible)
  RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN k IS NOT DISTINCT FROM s1 THEN r1 WHEN k IS NOT DISTINCT FROM s2 THEN r2 ELSE d END $$;
CREATE FUNCTION quira_ora.decode(k anyelement, s1 anyelement, r1 anycompatible, s2 anyelement, r2 anycompatible,
                                 s3 anyelement, r3 anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN k IS NOT DISTINCT FROM s1 THEN r1 WHEN k IS NOT DISTINCT FROM s2 THEN r2 WHEN k IS NOT DISTINCT FROM s3 THEN r3 END $$;
CREATE FUNCTION quira_ora.decode(k anyelement, s1 anyelement, r1 anycompatible, s2 anyelement, r2 anycompatible,
                                 s3 anyelement, r3 anycompatible, d anycompatible) RETURNS anycompatible LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN k IS NOT DISTINCT FROM s1 THEN r1 WHEN k IS NOT DISTINCT FROM s2 THEN r2 WHEN k IS NOT DISTINCT FROM s3 THEN r3
                 ELSE d END $$;

CREATE FUNCTION quira_ora.trunc(d timestamp) RETURNS timestamp(3) LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('day', d) $$;
CREATE FUNCTION quira_ora.trunc(d timestamp, fmt text) RETURNS timestamp(3) LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  CASE upper(fmt)
    WHEN 'DD', 'DDD', 'J' THEN RETURN date_trunc('day', d);
    WHEN 'MM', 'MON', 'MONTH' THEN RETURN date_trunc('month', d);
    WHEN 'YYYY', 'YEAR', 'YY' THEN RETURN date_trunc('year', d);
    WHEN 'Q' THEN RETURN date_trunc('quarter', d);
    WHEN 'HH', 'HH24' THEN RETURN date_trunc('hour', d);
    WHEN 'MI' THEN RETURN date_trunc('minute', d);
    ELSE RAISE EXCEPTION 'ORA-01898: formato de TRUNC desconhecido: %', fmt;
  END CASE;
END
$$;
CREATE FUNCTION quira_ora.last_day(d timestamp) RETURNS timestamp(3) LANGUAGE sql IMMUTABLE AS
  $$ SELECT date_trunc('month', d) + interval '1 month' - interval '1 day' + (d OPERATOR(pg_catalog.-) date_trunc('day', d)) $$;
-- The last day of a month goes to the last day of the other month, as on Oracle.
CREATE FUNCTION quira_ora.add_months(d timestamp, n numeric) RETURNS timestamp(3) LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN date_trunc('day', d) = date_trunc('month', d) + interval '1 month' - interval '1 day'
              THEN date_trunc('month', d) + (CAST(trunc(n) AS integer) + 1) * interval '1 month' - interval '1 day' + (d OPERATOR(pg_catalog.-) date_trunc('day', d))
              ELSE d + CAST(trunc(n) AS integer) * interval '1 month' END
$$;
-- The same day of the month, or the last day of both months, makes a whole number of months.
CREATE FUNCTION quira_ora.months_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
         + CASE WHEN extract(day FROM a) = extract(day FROM b)
                     OR (extract(day FROM a + interval '1 day') = 1 AND extract(day FROM b + interval '1 day') = 1) THEN 0
                ELSE (extract(day FROM a) - extract(day FROM b)) / 31 END
$$;
CREATE FUNCTION quira_ora.to_date(t text, fmt text) RETURNS timestamp(3) LANGUAGE sql STABLE AS
  $$ SELECT CAST(to_timestamp(t, fmt) AS timestamp(3)) $$;
CREATE FUNCTION quira_ora.to_date(t text) RETURNS timestamp(3) LANGUAGE sql STABLE AS
  $$ SELECT CAST(to_timestamp(t, 'DD/MM/YYYY HH24:MI:SS') AS timestamp(3)) $$;
-- A text's number as the embedded engine reads it: of a comma and a point, the later one
-- is the decimal separator and the other groups thousands; a comma alone is the separator.
CREATE FUNCTION quira_ora.to_number(t text) RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CAST(CASE WHEN strpos(v, ',') > 0 AND strpos(v, '.') > 0 AND strpos(reverse(v), ',') < strpos(reverse(v), '.')
                   THEN pg_catalog.replace(pg_catalog.replace(v, '.', ''), ',', '.')
                   WHEN strpos(v, ',') > 0 AND strpos(v, '.') > 0 THEN pg_catalog.replace(v, ',', '')
                   ELSE pg_catalog.replace(v, ',', '.') END AS numeric)
    FROM (SELECT NULLIF(trim(t), '') AS v) x
$$;
CREATE FUNCTION quira_ora.instr(s text, sub text) RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT strpos(s, sub) $$;

-- A Null joined to a text is the text, and only two Nulls make a Null, as on Oracle.
CREATE FUNCTION quira_ora.concat_text(a text, b text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN a IS NULL AND b IS NULL THEN NULL ELSE pg_catalog.textcat(COALESCE(a, ''), COALESCE(b, '')) END $$;
CREATE OPERATOR quira_ora.|| (LEFTARG = text, RIGHTARG = text, FUNCTION = quira_ora.concat_text);

CREATE FUNCTION quira_ora.date_plus_days(d timestamp, n numeric) RETURNS timestamp(3) LANGUAGE sql IMMUTABLE AS
  $$ SELECT d + n * interval '1 day' $$;
CREATE FUNCTION quira_ora.days_plus_date(n numeric, d timestamp) RETURNS timestamp(3) LANGUAGE sql IMMUTABLE AS
  $$ SELECT d + n * interval '1 day' $$;
CREATE FUNCTION quira_ora.date_minus_days(d timestamp, n numeric) RETURNS timestamp(3) LANGUAGE sql IMMUTABLE AS
  $$ SELECT d - n * interval '1 day' $$;
CREATE FUNCTION quira_ora.days_between(a timestamp, b timestamp) RETURNS numeric LANGUAGE sql IMMUTABLE AS
  $$ SELECT CAST(extract(epoch FROM (a OPERATOR(pg_catalog.-) b)) AS numeric) / 86400 $$;
CREATE OPERATOR quira_ora.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = quira_ora.date_plus_days);
CREATE OPERATOR quira_ora.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = quira_ora.days_plus_date);
CREATE OPERATOR quira_ora.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = quira_ora.date_minus_days);
CREATE OPERATOR quira_ora.- (LEFTARG = timestamp, RIGHTARG = timestamp, FUNCTION = quira_ora.days_between);

-- A number compared with a text compares the text's number, as Oracle does; a text that is
-- no number matches nothing, as in the embedded engine.
CREATE FUNCTION quira_ora.number_of_text(t text) RETURNS numeric LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN trim(t) ~ '^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$' THEN CAST(trim(t) AS numeric) END $$;
CREATE FUNCTION quira_ora.number_eq_text(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS
  $$ SELECT a OPERATOR(pg_catalog.=) quira_ora.number_of_text(b) $$;
CREATE FUNCTION quira_ora.text_eq_number(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS
  $$ SELECT quira_ora.number_of_text(a) OPERATOR(pg_catalog.=) b $$;
CREATE FUNCTION quira_ora.number_ne_text(a numeric, b text) RETURNS boolean LANGUAGE sql IMMUTABLE AS
  $$ SELECT a OPERATOR(pg_catalog.<>) quira_ora.number_of_text(b) $$;
CREATE FUNCTION quira_ora.text_ne_number(a text, b numeric) RETURNS boolean LANGUAGE sql IMMUTABLE AS
  $$ SELECT quira_ora.number_of_text(a) OPERATOR(pg_catalog.<>) b $$;
-- CAST(x AS INTEGER) as the embedded engine reads it (in 64 bits, as Oracle's INTEGER holds
-- every such number), which the module's statements count on: a number loses its fraction, a date is its day's number (days since 30/12/1899), a
-- text its leading whole number (0 when it has none).
CREATE FUNCTION quira_ora.to_integer(n numeric) RETURNS bigint LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(trunc(n) AS bigint) $$;
CREATE FUNCTION quira_ora.to_integer(n double precision) RETURNS bigint LANGUAGE sql IMMUTABLE AS
  $$ SELECT CAST(trunc(n) AS bigint) $$;
CREATE FUNCTION quira_ora.to_integer(d timestamp) RETURNS bigint LANGUAGE sql IMMUTABLE AS
  $$ SELECT CAST(CAST(d AS date) OPERATOR(pg_catalog.-) DATE '1899-12-30' AS bigint) $$;
CREATE FUNCTION quira_ora.to_integer(t text) RETURNS bigint LANGUAGE sql IMMUTABLE AS
  $$ SELECT CASE WHEN t IS NULL THEN NULL ELSE COALESCE(CAST(substring(t FROM '^\s*([+-]?[0-9]+)') AS bigint), 0) END $$;
CREATE OPERATOR quira_ora.= (LEFTARG = numeric, RIGHTARG = text, FUNCTION = quira_ora.number_eq_text);
CREATE OPERATOR quira_ora.= (LEFTARG = text, RIGHTARG = numeric, FUNCTION = quira_ora.text_eq_number);
CREATE OPERATOR quira_ora.<> (LEFTARG = numeric, RIGHTARG = text, FUNCTION = quira_ora.number_ne_text);
CREATE OPERATOR quira_ora.<> (LEFTARG = text, RIGHTARG = numeric, FUNCTION = quira_ora.text_ne_number);
)sql") + longerDecodes() + textKeyDecodes() + implicitConversions();
}

// The module's stored routines, under the names ServerRoutineName makes: the schema, a point, then
// the package and the routine joined by two underscores. A routine renamed here without regard to
// that rule is no longer found by a translated block. Everything is CREATE OR REPLACE, so the
// script can run again over an earlier one, but a changed list of argument types adds a second
// function beside the old one instead of replacing it.
QString StoredRoutinesScript()
{
    // SET LOCAL lasts until the end of the transaction, so the script has to run inside one. It
    // leaves bodies unchecked at creation, which lets a routine name a table or function that does
    // not exist yet. set_config with false keeps a value for the whole session, past the commit.
    // set_empresa stores 5.0 as '5'. A title with 100 open, a fine of 2 and daily interest of
    // 0.10, five days late, is updated to 100 + 2 + 0.50 = 102.50. valor_indice compares with the
    // start of the next day, so a quotation made at any hour of the day asked counts.
    return QStringLiteral(R"sql(
SET LOCAL check_function_bodies = off;
CREATE OR REPLACE FUNCTION quira_fin.valor_liquido_pagar(titulo numeric) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COALESCE(valor, 0) + COALESCE(valor_juros, 0) + COALESCE(despesas, 0) - COALESCE(abatimento, 0) - COALESCE(desconto, 0)
    FROM quira_fin.titulo_pagar WHERE sequencial_titulo_pagar = CAST(titulo AS bigint)
$$;

-- The session's company and rights: settings of the session, undone with a rollback.
CREATE OR REPLACE PROCEDURE quira.pkg_quira__set_empresa(empresa numeric) LANGUAGE sql AS
  $$ SELECT set_config('quira.empresa', CAST(CASE WHEN empresa = trunc(empresa) THEN trunc(empresa) ELSE empresa END AS text), false) $$;
CREATE OR REPLACE FUNCTION quira.pkg_quira__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS
  $$ SELECT CAST(NULLIF(current_setting('quira.empresa', true), '') AS numeric) $$;
CREATE OR REPLACE FUNCTION quira.pkg_quira__get_no_insert() RETURNS numeric LANGUAGE sql STABLE AS
  $$ SELECT CAST(NULLIF(current_setting('quira.no_insert', true), '') AS numeric) $$;
CREATE OR REPLACE FUNCTION quira.pkg_quira__get_no_update() RETURNS numeric LANGUAGE sql STABLE AS
  $$ SELECT CAST(NULLIF(current_setting('quira.no_update', true), '') AS numeric) $$;
CREATE OR REPLACE FUNCTION quira.pkg_quira__get_no_delete() RETURNS numeric LANGUAGE sql STABLE AS
  $$ SELECT CAST(NULLIF(current_setting('quira.no_delete', true), '') AS numeric) $$;
CREATE OR REPLACE PROCEDURE quira.set_nls_parameters() LANGUAGE sql AS
  $$ SELECT set_config('quira.date_format', 'DD/MM/YYYY', false) $$;

-- The digits of a text in their order; Null when it has none.
CREATE OR REPLACE FUNCTION quira.so_numero(t text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT NULLIF(regexp_replace(COALESCE(t, ''), '[^0-9]', '', 'g'), '') $$;
-- A registration number in its mask; a text whose digits do not make one comes back as it was.
CREATE OR REPLACE FUNCTION quira.formata_cnpj(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 14
              THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' || substr(d, 9, 4) || '-' || substr(d, 13, 2)
              ELSE t END
    FROM (SELECT regexp_replace(COALESCE(t, ''), '[^0-9]', '', 'g') AS d) digits
$$;
CREATE OR REPLACE FUNCTION quira.formata_cpf(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN length(d) = 11
              THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
              ELSE t END
    FROM (SELECT regexp_replace(COALESCE(t, ''), '[^0-9]', '', 'g') AS d) digits
$$;
-- A title's key comes as a number of any kind and is compared as the key column's own
-- type, so that the key's index finds its row rather than every title being read; the
-- routines are the server's procedural language, whose statements it plans once a
-- session, where a list calls them for each of its titles.
-- A payable title's amounts: open (never below 0; 0 once settled on or before the day
-- asked, the module's today when none is), updated with its fine and daily interest
-- past its due day, and paid. A key with no title gives Null.
CREATE OR REPLACE FUNCTION quira_fin.pkg_titulo_pagar__valor_aberto(titulo numeric, em timestamp DEFAULT NULL) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT CASE WHEN t.data_baixa IS NOT NULL
                     AND CAST(t.data_baixa AS date) <= CAST(COALESCE(em, quira_ora.sysdate()) AS date) THEN 0
                ELSE GREATEST(COALESCE(t.valor, 0) + COALESCE(t.despesas, 0) - COALESCE(t.abatimento, 0) - COALESCE(t.desconto, 0)
                              - COALESCE(t.valor_pago, 0), 0) END
      FROM quira_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = CAST(titulo AS bigint));
END
$$;
CREATE OR REPLACE FUNCTION quira_fin.pkg_titulo_pagar__valor_atualizado(titulo numeric, em timestamp DEFAULT NULL) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT CASE WHEN a.aberto <> 0 AND t.data_vencimento IS NOT NULL
                     AND CAST(a.dia AS date) - CAST(t.data_vencimento AS date) > 0
                THEN a.aberto + COALESCE(t.multa, 0) + COALESCE(t.mora_diaria, 0) * (CAST(a.dia AS date) - CAST(t.data_vencimento AS date))
                ELSE a.aberto END
      FROM quira_fin.titulo_pagar t,
           (SELECT quira_fin.pkg_titulo_pagar__valor_aberto(titulo, em) AS aberto, COALESCE(em, quira_ora.sysdate()) AS dia) a
     WHERE t.sequencial_titulo_pagar = CAST(titulo AS bigint));
END
$$;
CREATE OR REPLACE FUNCTION quira_fin.pkg_titulo_pagar__valor_pago(titulo numeric) RETURNS numeric LANGUAGE plpgsql STABLE AS
  $$ BEGIN RETURN (SELECT COALESCE(valor_pago, 0) FROM quira_fin.titulo_pagar WHERE sequencial_titulo_pagar = CAST(titulo AS bigint)); END $$;
-- What was paid of a title, in the currency index asked when it is not the title's own,
-- at the two indexes' values of the day; Null where either has no value that day.
CREATE OR REPLACE FUNCTION quira_fin.pkg_titulo_pagar__valor_liquidado(titulo numeric, em timestamp DEFAULT NULL,
                                                                      indice numeric DEFAULT NULL) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT CASE WHEN indice IS NULL OR t.codigo_indice IS NULL OR indice = t.codigo_indice THEN COALESCE(t.valor_pago, 0)
                WHEN d.de IS NULL OR d.para IS NULL OR d.para = 0 THEN NULL
                ELSE round(COALESCE(t.valor_pago, 0) * round(d.de, 4) / round(d.para, 4), 4) END
      FROM quira_fin.titulo_pagar t,
           LATERAL (SELECT quira_fin.valor_indice(t.codigo_indice, COALESCE(em, quira_ora.sysdate())) AS de,
                           quira_fin.valor_indice(indice, COALESCE(em, quira_ora.sysdate())) AS para) d
     WHERE t.sequencial_titulo_pagar = CAST(titulo AS bigint));
END
$$;
CREATE OR REPLACE FUNCTION quira_fin.pkg_titulo_receber__valor_aberto(titulo numeric, em timestamp DEFAULT NULL) RETURNS numeric
  LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT CASE WHEN t.data_baixa IS NOT NULL
                     AND CAST(t.data_baixa AS date) <= CAST(COALESCE(em, quira_ora.sysdate()) AS date) THEN 0
                ELSE GREATEST(COALESCE(t.valor, 0) - COALESCE(t.desconto, 0) - COALESCE(t.abatimento, 0) - COALESCE(t.valor_pago, 0), 0) END
      FROM quira_fin.titulo_receber t WHERE t.sequencial_titulo_receber = CAST(titulo AS bigint));
END
$$;
-- A currency index's value on a day: the latest quotation on or before it; the national
-- currency is worth 1; no quotation gives Null, never a made-up rate.
CREATE OR REPLACE FUNCTION quira_fin.valor_indice(indice numeric, em timestamp) RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN indice IS NULL OR em IS NULL THEN NULL
              WHEN (SELECT moeda_nacional FROM quira.config_quira LIMIT 1) = indice THEN 1
              ELSE (SELECT valor FROM quira_fin.cotacao_indice
                     WHERE codigo_indice = indice AND data < CAST(CAST(em AS date) + 1 AS timestamp) ORDER BY data DESC LIMIT 1) END
$$;
-- 1 when the session's user may see the company, else 0.
CREATE OR REPLACE FUNCTION quira.permissao_empresa(codigo numeric) RETURNS numeric LANGUAGE sql STABLE AS
  $$ SELECT CASE WHEN EXISTS (SELECT 1 FROM quira.empresas_permitidas WHERE codigo_empresa = codigo) THEN 1 ELSE 0 END $$;
-- Whom a payable title is owed to: the supplier's name, else the customer's, else its number.
CREATE OR REPLACE FUNCTION quira_fin.descricao_titulo(chave numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT COALESCE(NULLIF(trim(f.razao_social), ''), NULLIF(trim(c.razao_social), ''), NULLIF(trim(t.numero_titulo), ''))
    FROM quira_fin.titulo_pagar t
    LEFT JOIN quira_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN quira_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
   WHERE t.sequencial_titulo_pagar = chave
$$;
-- The titles a bank movement pays, "<kind>-<number>" in the order they were paid.
CREATE OR REPLACE FUNCTION quira_fin.f_titulos_pagos_cheque(movimento numeric) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(COALESCE(trim(e.codigo_especie), '') || '-' || COALESCE(trim(t.numero_titulo), ''), ', '
                    ORDER BY p.sequencial_pagamento_titulo)
    FROM quira_fin.pagamento_titulo p
    JOIN quira_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
    LEFT JOIN quira_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
   WHERE p.sequencial_movimento_bancario = movimento
$$;
-- "B" for a blocked supplier, else its situation; Null for a code with no supplier.
CREATE OR REPLACE FUNCTION quira_mat.situacao_fornecedor(codigo numeric) RETURNS text LANGUAGE sql STABLE AS
  $$ SELECT CASE WHEN bloqueado = 1 THEN 'B' ELSE situacao END FROM quira_mat.fornecedor WHERE codigo_fornecedor = codigo $$;
CREATE OR REPLACE FUNCTION quira_mat.pkg_ordem_compra_entregue__concatena_ordem_compra(nota numeric) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT string_agg(CAST(CAST(id_ordem_compra AS bigint) AS text), ', ' ORDER BY id_ordem_compra)
    FROM quira_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = nota
$$;
-- A posting's inconsistencies are already in their table: nothing to write again or forget.
CREATE OR REPLACE PROCEDURE quira_fis.pkg_inconsistencia_contabil__grava_inconsistencia() LANGUAGE sql AS $$ SELECT 1 $$;
CREATE OR REPLACE PROCEDURE quira_fis.pkg_inconsistencia_contabil__zera_inconsistencia() LANGUAGE sql AS $$ SELECT 1 $$;
-- The length of a stored file in bytes.
CREATE OR REPLACE FUNCTION quira_ora.dbms_lob__getlength(lob bytea) RETURNS numeric LANGUAGE sql IMMUTABLE AS
  $$ SELECT octet_length(lob) $$;
CREATE OR REPLACE FUNCTION quira.formata_rg_inscricao(t text, tipo text, uf text) RETURNS text LANGUAGE sql IMMUTABLE AS
  $$ SELECT NULLIF(trim(t), '') $$;
)sql") + DetailRoutinesScript();
}

// One template makes four functions: %1 is the end of the name, %2 the expression shown for a
// title and %3 the separator, which stands inside quotes and so must hold no single quote. The
// bodies read a temporary table, found afresh in the session that calls them, so each session sees
// its own list. A title with a customer is matched by the customer's code and only otherwise by
// the supplier's. The order is by the number as text, byte by byte, so '10' comes before '9'
// whatever the server's locale.
QString ReceiptListsScript()
{
    // The titles of the receipt's list (key 0 of the session's QUIRA.CLAUSULA_IN) whose
    // supplier, or customer, is `fornecedor`, by number; with a day, those paid on it.
    static const QString each = QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION quira_fin.pkg_titulo_pagar__%1(fornecedor numeric, em timestamp DEFAULT NULL) RETURNS text
  LANGUAGE sql STABLE AS $$
  SELECT string_agg(v, '%3' ORDER BY numero COLLATE "C") FROM (
    SELECT NULLIF(trim(CAST(%2 AS text)), '') AS v, t.numero_titulo AS numero
      FROM quira_fin.titulo_pagar t
     WHERE t.sequencial_titulo_pagar IN (SELECT numero FROM pg_temp.quira_clausula_in WHERE chave = 0)
       AND COALESCE(t.codigo_cliente, t.codigo_fornecedor) = fornecedor
       AND (em IS NULL OR EXISTS (SELECT 1 FROM quira_fin.pagamento_titulo p
                                   WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                                     AND CAST(p.data_pagamento AS date) = CAST(em AS date)))) titulos
$$;
)sql");
    // Without this the server would check each body as it is made and refuse it in a session that
    // has no QUIRA_CLAUSULA_IN temporary table. It holds only inside a transaction, and for the
    // rest of it.
    QString script = QStringLiteral("SET LOCAL check_function_bodies = off;\n");
    // Gives pkg_titulo_pagar__concatena_numero_titulo, whose result for titles 101 and 102 is
    // '101, 102'. An empty or blank number becomes Null in the template, and string_agg passes
    // over Nulls, so no stray separator is left behind.
    script += each.arg(QStringLiteral("concatena_numero_titulo"), QStringLiteral("t.numero_titulo"), QStringLiteral(", "));
    // The dates are listed in the order of the titles' numbers, not of the dates themselves, and
    // equal dates are repeated, one for each title. This keeps them in step with the list of
    // numbers as long as no title lacks a number or a date.
    script += each.arg(QStringLiteral("concatena_data_emissao"), QStringLiteral("to_char(t.data_emissao, 'DD/MM/YYYY')"),
                       QStringLiteral(", "));
    // The same order by number as the issue dates, so the lists of one receipt can be read side by
    // side.
    script += each.arg(QStringLiteral("concatena_data_vencimento"), QStringLiteral("to_char(t.data_vencimento, 'DD/MM/YYYY')"),
                       QStringLiteral(", "));
    // Notes are joined by a space, as running text. A title with no note is skipped, and when none
    // has one the result is Null, not an empty text.
    script += each.arg(QStringLiteral("concatena_obs_titulo_recibo"), QStringLiteral("t.observacao"), QStringLiteral(" "));
    return script;
}

// The routines of a title's detail (its due term, cost rows and occurrences) and the
// error package's text for a raw message.
namespace {

// A text as a literal of the server's SQL.
QString literal(const QString &text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// What the database lacks, in the words of either engine, told as the embedded engine's
// routine tells it (the server's regular expressions write a word's edge \y).
QString missingFromSchemaChecks()
{
    // The %s has to come through this text unchanged, for the generated code hands the whole
    // literal to the server's format(), which puts there what is missing. Any other percent sign
    // in the text would have to be doubled for format().
    const QString damaged = literal(DamagedSchemaText(QString(), QStringLiteral("%s")));
    QString checks;
    // Each entry becomes two statements, a match and a return, so the entries are tried in the
    // list's order and the first that fits decides the answer. An entry that catches more than
    // another must come after it.
    for (const MissingWords &m : MissingFromSchemaWords()) {
        // Made a literal before its %1 and %2 are replaced: the replacements close and reopen the
        // quotes, and quoting afterwards would double those marks and turn the code into plain
        // text.
        QString said = literal(QString::fromUtf8(m.said));
        // %1 and %2 stand for the first and second groups the pattern caught. A text such as
        // 'tabela %1' becomes 'tabela ' || falta[1] || '', with upper() around the group when the
        // entry asks for capitals. Only two groups are served, so a third would stay in the
        // message as written.
        for (int i = 1; i <= 2; ++i)
            said.replace(QLatin1Char('%') + QString::number(i),
                         QStringLiteral("' || %1falta[%2]%3 || '").arg(m.upper ? "upper(" : "").arg(i).arg(m.upper ? ")" : ""));
        // regexp_match gives Null when nothing fits, and otherwise an array of the groups, which
        // the return on the next line reads from the same variable. This match minds the letter
        // case, unlike the one for the known errors. All three texts go in at once, so percent
        // signs inside them are not taken for places to fill.
        checks += QStringLiteral("  falta := regexp_match(mensagem, %1);\n"
                                 "  IF falta IS NOT NULL THEN RETURN format(%2, %3); END IF;\n")
                      .arg(literal(QString::fromLatin1(m.engine).replace(QStringLiteral("\\b"), QStringLiteral("\\y"))), damaged, said);
    }
    return checks;
}

// The error package: the same texts for the same message as the embedded engine's routine.
QString errorMessageFunction()
{
    // One IF for each known error, in the table's order, placed in the function ahead of the
    // checks for missing objects.
    QString known;
    // ~* ignores the letter case, and the first pattern found anywhere in the message wins, so in
    // the table a narrow pattern must precede a wider one that also fits. Pattern and text both
    // pass through literal, which doubles their single quotes; backslashes go as they are, as the
    // server's standard strings expect.
    for (const routines::KnownError &e : routines::kKnownErrors)
        known += QStringLiteral("  IF mensagem ~* %1 THEN RETURN %2; END IF;\n")
                     .arg(literal(QString::fromUtf8(e.pattern)), literal(QString::fromUtf8(e.text)));
    // The order of the steps is the order of preference. A message the application raised itself,
    // ORA-20000 to ORA-20999, comes first: what follows its colon is cut where
    // kApplicationMessageEnd matches, then trimmed. Thus 'ORA-20001: Tabela de rateio sem itens.'
    // is shown as 'Tabela de rateio sem itens.' If nothing is left after the cut, the known errors
    // are tried, then the missing objects, and a message that none of them fits comes back whole.
    // Neither the patterns nor the texts may contain $body$, which would end the function early.
    return QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION quira.pkg_erro__mensagem_erro(mensagem text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $body$
DECLARE
  proprio text;
  falta text[];
BEGIN
  IF mensagem IS NULL THEN RETURN NULL; END IF;
  proprio := btrim(regexp_replace(substring(mensagem FROM 'ORA-20[0-9]{3}:(.*)$'), %1 || '.*$', ''), E' \t\r\n');
  IF proprio <> '' THEN RETURN proprio; END IF;
%2%3  RETURN mensagem;
END
$body$;
)sql")
        .arg(literal(QString::fromLatin1(routines::kApplicationMessageEnd)), known, missingFromSchemaChecks());
}

// Numbers come as double precision, which every number the module binds or reads turns
// into without a cast; the keys they stand for are whole. No argument is named as a
// column its body reads: the column would win.
const char *const kDetailRoutines = R"sql(
-- The module names the one-row table under its own owner too.
CREATE OR REPLACE VIEW quira.dual AS SELECT dummy FROM quira_ora.dual;
-- 1 when that short due term was released for the title, else 0.
CREATE OR REPLACE FUNCTION quira_fin.pkg_titulo_pagar__liberacaovencimentopagar(empresa double precision, fornecedor double precision,
    numero text, usuario text, vencimento timestamp) RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM quira_fin.liberacao_vencimento_pagar l
                            WHERE l.codigo_empresa = empresa AND l.codigo_fornecedor = fornecedor AND l.numero_titulo = numero
                              AND upper(l.usuario_liberado) = upper(usuario)
                              AND date_trunc('day', l.data_vencimento) = date_trunc('day', vencimento)) THEN 1 ELSE 0 END
$$;
-- The account number of the budget item in the company (or the company it is a branch
-- of), linked to the object when one is given; Null when none.
CREATE OR REPLACE FUNCTION quira_fin.procura_conta_empenho(empenho double precision, empresa double precision,
    objeto double precision) RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT MIN(cc.conta) FROM quira_fis.conta_contabil cc
   WHERE cc.conta = empenho
     AND (cc.codigo_empresa = empresa
          OR cc.codigo_empresa IN (SELECT f.codigo_empresa FROM quira_fis.filial f WHERE f.codigo_empresa_filial = empresa))
     AND (objeto IS NULL
          OR NOT EXISTS (SELECT 1 FROM quira_fis.conta_contabil_objeto_custo x WHERE x.codigo_conta_contabil = cc.codigo_conta_contabil)
          OR EXISTS (SELECT 1 FROM quira_fis.conta_contabil_objeto_custo x
                      WHERE x.codigo_conta_contabil = cc.codigo_conta_contabil AND x.codigo_objeto_custo = objeto))
$$;
-- 1 when an account hangs below it, else 0.
CREATE OR REPLACE FUNCTION quira_fis.pkg_conta_contabil__possui_filhos(pai double precision) RETURNS integer LANGUAGE sql STABLE AS
  $$ SELECT CASE WHEN EXISTS (SELECT 1 FROM quira_fis.conta_contabil c WHERE c.codigo_conta_pai = pai) THEN 1 ELSE 0 END $$;
-- 1 when the session's user may record occurrences of that kind, else 0.
CREATE OR REPLACE FUNCTION quira_fin.pkg_ocorrencia_pagar__permissao_usuario(ocorrencia double precision) RETURNS integer
  LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM quira_fin.ocorrencia_pagar_usuario
                            WHERE id_ocorrencia_pagar = ocorrencia AND upper(usuario) = upper(quira_ora.ora_user())) THEN 1 ELSE 0 END
$$;
-- Replaces the title's cost rows by the parts given (item, object, share of the value),
-- each share rounded to the cent and the last one taking what the rounding left.
CREATE OR REPLACE PROCEDURE quira_fin.custo_titulo_pagar__reescreve(titulo double precision, empenhos numeric[], objetos numeric[],
    partes numeric[], origem text) LANGUAGE plpgsql AS $$
DECLARE
  valor_titulo numeric;
  distribuido numeric := 0;
  parte numeric;
  n integer := COALESCE(array_length(partes, 1), 0);
BEGIN
  SELECT COALESCE(valor, 0) INTO valor_titulo FROM quira_fin.titulo_pagar WHERE sequencial_titulo_pagar = CAST(titulo AS bigint);
  valor_titulo := COALESCE(valor_titulo, 0);
  DELETE FROM quira_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = CAST(titulo AS bigint);
  FOR i IN 1..n LOOP
    parte := CASE WHEN i = n THEN round(valor_titulo - distribuido, 2) ELSE round(valor_titulo * partes[i], 2) END;
    distribuido := distribuido + parte;
    INSERT INTO quira_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo,
                                              valor, origem)
      VALUES (nextval('quira_fin.sq_custo_titulo_pagar'), titulo, empenhos[i], objetos[i], parte, origem);
  END LOOP;
END
$$;
-- The title's cost rows again, as the invoice's distribution in the share the title's
-- value is of the invoice's total; nothing when the invoice has none.
CREATE OR REPLACE PROCEDURE quira_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(nota double precision, titulo double precision,
    vencimento timestamp) LANGUAGE plpgsql AS $$
DECLARE
  total numeric;
  empenhos numeric[];
  objetos numeric[];
  partes numeric[];
BEGIN
  SELECT COALESCE(SUM(valor), 0) INTO total FROM quira_mat.nota_entrada_custo WHERE sequencial_nota_entrada = nota;
  IF total = 0 THEN RETURN; END IF;
  SELECT array_agg(codigo_empenho ORDER BY id_nota_entrada_custo), array_agg(codigo_objeto_custo ORDER BY id_nota_entrada_custo),
         array_agg(valor / total ORDER BY id_nota_entrada_custo)
    INTO empenhos, objetos, partes FROM quira_mat.nota_entrada_custo WHERE sequencial_nota_entrada = nota;
  CALL quira_fin.custo_titulo_pagar__reescreve(titulo, empenhos, objetos, partes, 'A');
END
$$;
-- The title's cost rows again, its value split by the table's percentages.
CREATE OR REPLACE PROCEDURE quira_ger.pkg_tabela_rateio_item__incluir_custo_titulo_pagar(tabela double precision,
    titulo double precision) LANGUAGE plpgsql AS $$
DECLARE
  empenhos numeric[];
  objetos numeric[];
  partes numeric[];
BEGIN
  SELECT array_agg(codigo_empenho ORDER BY id_tabela_rateio_item), array_agg(codigo_objeto_custo ORDER BY id_tabela_rateio_item),
         array_agg(percentual / 100 ORDER BY id_tabela_rateio_item)
    INTO empenhos, objetos, partes FROM quira_ger.tabela_rateio_item WHERE id_tabela_rateio = tabela;
  IF partes IS NULL THEN
    RAISE EXCEPTION 'ORA-20001: Tabela de rateio sem itens.';
  END IF;
  CALL quira_fin.custo_titulo_pagar__reescreve(titulo, empenhos, objetos, partes, 'R');
END
$$;
)sql";

} // namespace

// Built-in functions of Oracle's the module's statements use in ways the ones made with
// QUIRA_ORA did not take yet; made after them, each replaces one of the same arguments.
const char *const kBuiltinGaps = R"sql(
-- A text's TO_CHAR is the text, as on Oracle.
CREATE OR REPLACE FUNCTION quira_ora.to_char(t text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT t $$;
)sql";

// StoredRoutinesScript adds this at its end and so covers it with its own SET LOCAL. Run alone,
// the script has no such line, and its SQL functions are then checked as they are created, so the
// tables and functions they name must already exist. It uses CREATE OR REPLACE throughout and can
// be run again.
QString DetailRoutinesScript()
{
    // In the detail routines, both ways of splitting a title's cost end in
    // custo_titulo_pagar__reescreve, which deletes the title's rows and gives the last part what
    // is left, so that the parts add up to the value: 100 in three equal shares makes 33.33, 33.33
    // and 33.34. The callers differ in where the shares come from, an invoice's distribution or a
    // table's percentages, and in the origin they record, 'A' or 'R'. An invoice whose
    // distribution adds up to 0 leaves the title's rows untouched, while a table without items
    // raises an error.
    return errorMessageFunction() + QString::fromUtf8(kDetailRoutines) + QString::fromUtf8(kBuiltinGaps);
}

} // namespace ora::detail
