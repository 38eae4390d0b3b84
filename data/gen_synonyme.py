#!/usr/bin/env python3
"""Writes the synonym file SYNOM7.TXT of the substance search.

Usage: python3 gen_synonyme.py [bank.Z07] [synonyme.csv] [output] [large bank.Z07]

One block per substance of the shipped bank (BEISPIEL.Z07), in bank order, then the further
substances of synonyme.csv, then the substances of the large bank (STOFFBANK.Z07) that have no
block yet, in its order, with its names and formula: the registry number, the main-name line "*German_English_formula",
the synonym lines and an empty line; "END" after the last block. Synonym lines hold the names in
the compared form of the search: upper case (umlauts kept), no blanks, the spelling variants
replaced and the characters - ( ) [ ] . removed. The German and English names and the formula of
each substance are among its synonyms; a formula that several substances share is left out, and
a synonym that would name two substances stops the generator. Windows-1252, CR LF.
Standard library only.
"""

import csv
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
Z07_LENGTH = 950
Z07_TEXTS = [("FORMEL", 16), ("NAME_2", 107), ("NAME_E", 60), ("NAME_D", 107),
             ("CAS_NR", 12), ("MODUNIF_STRUKTUR", 41), ("UNIFAC_STRUKTUR", 41)]

VARIANTS = [("ÄTH", "ETH"), ("GLYKO", "GLYCO"), ("KARBO", "CARBO"), ("SULPH", "SULF"),
            ("AZET", "ACET"), ("SEK", "SEC"), ("ZYKLO", "CYCLO"), ("ZYCLO", "CYCLO"),
            ("CYKLO", "CYCLO"), ("DEKAN", "DECAN"), ("KRESOL", "CRESOL")]
IGNORED = "-()[]."


def upper(text):
    """Upper case of ASCII and Latin-1 letters as the front end does it ("ß" stays)."""
    out = []
    for ch in text:
        c = ord(ch)
        if ord("a") <= c <= ord("z") or (0xE0 <= c <= 0xFE and c != 0xF7):
            ch = chr(c - 32)
        out.append(ch)
    return "".join(out)


def normal_form(name):
    w = upper(name).replace(" ", "")
    for find, repl in VARIANTS:
        w = w.replace(find, repl)
    if "OXYDI" not in w:
        while "OXYD" in w:
            p = w.index("OXYD")
            w = w[:p + 2] + "I" + w[p + 3:]
    for find, repl in (("ME-", "METHYL"), ("ET-", "ETHYL"), ("SAEURE", "SÄURE")):
        w = w.replace(find, repl)
    for ch in IGNORED:
        w = w.replace(ch, "")
    return w


def cas_valid(cas):
    parts = cas.split("-")
    if len(parts) != 3 or not all(p.isdigit() for p in parts) or len(parts[1]) != 2 or len(parts[2]) != 1:
        return False
    digits = (parts[0] + parts[1])[::-1]
    return sum((i + 1) * int(d) for i, d in enumerate(digits)) % 10 == int(parts[2])


def read_bank(path):
    data = open(path, "rb").read()
    if len(data) % Z07_LENGTH:
        sys.exit("gen_synonyme.py: %s is not a bank of %d-byte records" % (path, Z07_LENGTH))
    entries = []
    for k in range(1, len(data) // Z07_LENGTH):
        raw = data[k * Z07_LENGTH:(k + 1) * Z07_LENGTH]
        texts, pos = {}, 0
        for name, width in Z07_TEXTS:
            texts[name] = raw[pos:pos + width].replace(b"\0", b" ").decode("cp1252").strip()
            pos += width
        entries.append({
            "cas": texts["CAS_NR"][:11].strip(),
            "de": texts["NAME_D"].split(";")[0].strip(),
            "en": texts["NAME_E"].split(";")[0].strip(),
            "formula": texts["FORMEL"],
            "names": [n.strip() for field in ("NAME_D", "NAME_E", "NAME_2")
                      for n in texts[field].split(";") if n.strip()],
            "syn": [],
        })
    return entries


def read_table(path, entries):
    by_cas = {e["cas"]: e for e in entries}
    extra = []
    rows = [line for line in open(path, encoding="utf-8") if not line.startswith("#")]
    for row in csv.DictReader(rows):
        cas, kind, text = row["cas"].strip(), row["kind"].strip(), row["text"].strip()
        e = by_cas.get(cas)
        if e is None:
            e = {"cas": cas, "de": "", "en": "", "formula": "", "names": [], "syn": []}
            by_cas[cas] = e
            extra.append(e)
        if kind == "syn":
            e["syn"].append(text)
        elif kind in ("de", "en", "formula"):
            if e in entries:
                sys.exit("gen_synonyme.py: %s is in the bank; its %s comes from there" % (cas, kind))
            e[kind] = text
            if kind != "formula":
                e["names"].append(text)
        else:
            sys.exit("gen_synonyme.py: unknown kind %r for %s" % (kind, cas))
    return entries + extra


def blocks(substances):
    formula_count = {}
    for s in substances:
        f = normal_form(s["formula"])
        formula_count[f] = formula_count.get(f, 0) + 1
    owner = {}
    out = []
    seen_cas = set()
    for s in substances:
        cas = s["cas"]
        if not cas_valid(cas):
            sys.exit("gen_synonyme.py: registry number %r has no valid check digit" % cas)
        if cas in seen_cas:
            sys.exit("gen_synonyme.py: registry number %s twice" % cas)
        seen_cas.add(cas)
        if not (s["de"] and s["en"] and s["formula"]):
            sys.exit("gen_synonyme.py: %s lacks a German or English name or a formula" % cas)
        names = list(s["names"]) + list(s["syn"])
        if formula_count[normal_form(s["formula"])] == 1:
            names.append(s["formula"])
        lines = []
        for n in names:
            w = normal_form(n)
            if not w:
                sys.exit("gen_synonyme.py: %r of %s normalises to nothing" % (n, cas))
            if owner.setdefault(w, cas) != cas:
                sys.exit("gen_synonyme.py: %s names %s and %s" % (w, owner[w], cas))
            if w not in lines:
                lines.append(w)
        out.append([cas, "*%s_%s_%s" % (s["de"], s["en"], s["formula"])] + lines + [""])
    return out


def further_bank(path, substances):
    """The entries of a further bank whose registry numbers have no block yet, in bank order;
    a name that another substance holds already is left out (the block keeps the others)."""
    known = {s["cas"] for s in substances}
    taken = {normal_form(n) for s in substances for n in list(s["names"]) + list(s["syn"])}
    out = []
    for e in read_bank(path):
        if e["cas"] in known:
            continue
        known.add(e["cas"])
        e["names"] = [n for n in e["names"] if normal_form(n) not in taken]
        taken.update(normal_form(n) for n in e["names"])
        out.append(e)
    return substances + out


def main():
    bank = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "BEISPIEL.Z07")
    table = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "synonyme.csv")
    target = sys.argv[3] if len(sys.argv) > 3 else os.path.join(HERE, "SYNOM7.TXT")
    large = sys.argv[4] if len(sys.argv) > 4 else os.path.join(HERE, "STOFFBANK.Z07")
    substances = further_bank(large, read_table(table, read_bank(bank)))
    lines = [line for block in blocks(substances) for line in block]
    lines.append("END")
    text = "".join(line + "\r\n" for line in lines)
    tmp = target + ".tmp"
    with open(tmp, "wb") as f:
        f.write(text.encode("cp1252"))
    os.replace(tmp, target)
    print("gen_synonyme.py: %s written, %d lines" % (target, len(lines)))


if __name__ == "__main__":
    main()
