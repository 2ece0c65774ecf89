#!/usr/bin/env python3
"""Tests of the content check's own rules on small made-up puzzles: each must catch what it is for.

  tools/content/test_check_content.py   (needs the CLDR names: tools/content/install_npm.sh cldr)
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_content as cc  # noqa: E402
import content  # noqa: E402


def puzzle(picture, answers, open_ranges=None, image_text=None, also=(), waivers=None, number=1, cost=0):
    langs = content.LANGUAGES
    return {"number": number, "picture": picture, "imageText": image_text, "cost": cost,
            "answer": {l: answers.get(l, answers["english"]) for l in langs},
            "openRange": {l: (open_ranges or {}).get(l) for l in langs},
            "rivals": list(also), "waivers": waivers or {}, "where": "test"}


class Rivals(unittest.TestCase):
    def test_the_names_cldr_gives_a_picture_are_its_rivals_and_sounds_or_kinds_are_not(self):
        ship = puzzle("🚢", {"english": "ship"})
        self.assertIn("boat", cc.rivals("english", ship))
        cow = puzzle("🐄", {"english": "cow"})
        self.assertNotIn("moo", cc.rivals("english", cow), "a sound is no name")
        dog = puzzle("🐕", {"english": "dog"})
        self.assertEqual(cc.rivals("english", dog), [], "'pet' and 'animal' name kinds")

    def test_typed_rivals_count_and_other_lengths_do_not(self):
        yarn = puzzle("🧶", {"english": "yarn"}, also=[("english", "wool"), ("english", "thread")])
        self.assertEqual(cc.rivals("english", yarn), ["wool"])

    def test_a_rival_is_resolved_by_a_distinguishing_letter_or_a_waiver_only(self):
        categories = [{"name": "vehicles"}]
        # "shop" shares its first letter with "ship": only another letter tells the two apart, and
        # as a word players type it takes no waiver ("boat" is CLDR's: the waiver tests are below).
        for open_range, waivers, problems in [(None, {}, 2), ([0, 1], {}, 1), ([2, 1], {}, 0),
                                              ([0, 1], {("english", "shop"): cc.WAIVER_REASONS[0]}, 1)]:
            rep = cc.Report()
            ship = puzzle("🚢", {"english": "ship"}, {"english": open_range}, also=[("english", "shop")],
                          waivers=waivers)
            cc.check_rivals(rep, categories, {"vehicles": [ship]})
            english = [p for p in rep.problems if " english:" in p]
            self.assertEqual(len(english), problems, (open_range, waivers, rep.problems))

    def test_a_rival_of_other_word_lengths_does_not_fit_the_slots(self):
        # "ice cream" shows as 3 + 5 slots: the nine letters of "ice lolly" would fit, "sundaes" not.
        cone = puzzle("🍦", {"english": "ice cream"}, also=[("english", "ice lolly"), ("english", "icecreams")])
        self.assertEqual(cc.rivals("english", cone), ["ice lolly"])

    def problems(self, p):
        rep = cc.Report()
        cc.check_rivals(rep, [{"name": "c"}], {"c": [p]})
        return [x for x in rep.problems if " english:" in x]

    def test_a_word_players_type_cannot_be_waived(self):
        # A word of the rivals column is one players type: "goes with the picture" is not true of it.
        waived = {("english", "shop"): cc.WAIVER_REASONS[1]}
        typed = puzzle("🚢", {"english": "ship"}, also=[("english", "shop")], waivers=waived)
        self.assertTrue(any("no waiver holds" in p for p in self.problems(typed)), self.problems(typed))
        told = puzzle("🚢", {"english": "ship"}, {"english": [2, 1]}, also=[("english", "shop")])
        self.assertEqual(self.problems(told), [])

    def test_a_waiver_must_give_one_of_the_reasons_that_hold(self):
        # "boat" is CLDR's: waived with a known reason it passes, with a made-up one it does not.
        for reason, fails in [(cc.WAIVER_REASONS[4], False), ("players will manage", True)]:
            ship = puzzle("🚢", {"english": "ship"}, waivers={("english", "boat"): reason})
            self.assertEqual(any("none of the reasons" in p for p in self.problems(ship)), fails, reason)

    def test_a_rival_that_is_the_answer_is_reported(self):
        dog = puzzle("🐕", {"english": "dog"}, also=[("english", "dog")])
        self.assertTrue(any("the answer itself" in p for p in self.problems(dog)))

    def test_a_waiver_of_no_rival_is_reported(self):
        rep = cc.Report()
        dog = puzzle("🐕", {"english": "dog"}, waivers={("english", "cat"): "no reason"})
        cc.check_rivals(rep, [{"name": "animals"}], {"animals": [dog]})
        self.assertTrue(any("matches no" in p for p in rep.problems))


class AnswerOnScreen(unittest.TestCase):
    CATEGORY = [{"name": "school", "localizedName": {l: n for l, n in zip(content.LANGUAGES, [
        "School", "Escuela", "Okul", "Schule", "École", "Escola"])}}]

    def problems(self, answers):
        rep = cc.Report()
        cc.check_names_on_screen(rep, self.CATEGORY, {"school": [puzzle("🏫", answers)]})
        return rep.problems

    def test_the_name_or_its_stem_in_an_answer_is_caught(self):
        for lang, answer in [("english", "school"), ("german", "schulbus"), ("french", "ecole"),
                             ("english", "old school"), ("portuguese", "escolar"), ("german", "grundschule")]:
            answers = {"english": "chalk", lang: answer}
            self.assertTrue(any(f"{lang}: {answer!r} is on screen" in p for p in self.problems(answers)), answer)

    def test_other_words_pass(self):
        # "schal" shares only three letters with "Schule"; "cola" is no stem of "Escola".
        self.assertEqual(self.problems({"english": "chalk", "german": "schal", "portuguese": "cola"}), [])


class Repeats(unittest.TestCase):
    def test_an_answer_twice_in_one_language_is_caught_across_categories(self):
        categories = [{"name": "home"}, {"name": "clothes"}]
        home = puzzle("⏰", {"english": "clock", "german": "uhr"})
        clothes = puzzle("⌚", {"english": "watch", "german": "uhr"})
        rep = cc.Report()
        cc.check_repeats(rep, categories, {"home": [home], "clothes": [clothes]})
        self.assertEqual(rep.problems, ["puzzles.tsv german: 'uhr' is the answer of home 1, clothes 1"])


class Letters(unittest.TestCase):
    def test_an_answer_with_a_letter_that_has_no_capital_tile_fails(self):
        for lang, answer, fails in [("german", "fußball", True), ("german", "fussball", False),
                                    ("french", "nœud", True), ("french", "ruban", False)]:
            rep = cc.Report()
            cc.check_answer(rep, "test", lang, answer)
            self.assertEqual(any("holds" in p for p in rep.problems), fails, (answer, rep.problems))

    def test_a_display_form_spells_its_answer(self):
        for lang, answer, display, ok in [("german", "katze und maus", "Katze und Maus", True),
                                          ("german", "fussball", "Fußball", True),
                                          ("german", "fussball", "Fussbal", False),
                                          ("spanish", "big ben", "big ben", False),
                                          ("english", "big ben", "Big Ben", False),
                                          ("turkish", "istanbul", "İstanbul", True)]:
            rep = cc.Report()
            cc.check_display(rep, "test", lang, answer, display)
            self.assertEqual(rep.problems == [], ok, (lang, display, rep.problems))


class Decoys(unittest.TestCase):
    def files(self, pool, answers):
        return {"spanish": {"randomLetters": pool, "tasksData": [{"name": "c", "Levels": [
            {"number": i + 1, "rightAnswer": a} for i, a in enumerate(answers)]}]}}

    def test_an_accent_that_only_answers_hold_is_caught(self):
        plain = content.ALPHABETS["spanish"]
        rep = cc.Report()
        cc.check_decoys(rep, self.files(plain, ["limón", "camión"]), 14)
        self.assertTrue(any("never filler letters" in p for p in rep.problems))
        self.assertTrue(any("'ó' is not among the filler letters" in p for p in rep.problems))

    def test_the_shipped_rule_passes_and_a_rare_decoy_fails(self):
        rep = cc.Report()
        cc.check_decoys(rep, self.files(content.filler_letters("spanish"), ["limón", "camión"] + ["casa"] * 10), 14)
        self.assertEqual(rep.problems, [])
        rep = cc.Report()
        answers = ["acción"] * 30 + ["óóó"] * 40
        cc.check_decoys(rep, self.files(content.filler_letters("spanish"), answers), 14)
        self.assertTrue(any("gives the answer away" in p for p in rep.problems))


class Curve(unittest.TestCase):
    def category(self, answers, costs=None, ranges=None):
        levels = []
        for i, a in enumerate(answers):
            cost = costs[i] if costs else cc.COSTS_BY_BLOCK[min(i // cc.BLOCK, len(cc.COSTS_BY_BLOCK) - 1)]
            levels.append(puzzle("🐕", {"english": a}, {"english": (ranges or {}).get(i)}, number=i + 1, cost=cost))
        return [{"name": "c"}], {"c": levels}

    def problems(self, *args, flagged=None):
        rep = cc.Report()
        categories, puzzles = self.category(*args)
        cc.check_curve(rep, categories, puzzles, flagged or {})
        return rep.problems

    def test_a_climbing_category_passes(self):
        answers = ["cat", "dog", "cow", "pig", "owl"] + ["tiger"] * 5 + ["monkey"] * 5 + ["giraffe"] * 5 + \
                  ["polar bear"] * 5
        self.assertEqual(self.problems(answers), [])

    def test_a_long_or_multi_word_answer_among_the_first_five_fails(self):
        answers = ["cat", "polar bear", "cow", "pig", "owl"] + ["tiger"] * 20
        self.assertTrue(any("short one-word" in p for p in self.problems(answers)))

    def test_one_language_dipping_fails_though_the_average_climbs(self):
        # German drops from 6 to 4 letters in puzzles 6..10 while English climbs enough to lift the mean.
        levels = []
        for i in range(15):
            english = ["cat", "cow", "pig", "owl", "ant"][i] if i < 5 else ("elephant" if i < 10 else "elephants")
            german = ["schaf", "ziege", "hunde", "katze", "tiger"][i] if i < 5 else ("wolf" if i < 10 else "giraffe")
            levels.append(puzzle("🐕", {"english": english, "german": german}, number=i + 1,
                                 cost=cc.COSTS_BY_BLOCK[i // cc.BLOCK]))
        rep = cc.Report()
        cc.check_curve(rep, [{"name": "c"}], {"c": levels}, {})
        self.assertTrue(any("german puzzles 6..10 are easier" in p for p in rep.problems), rep.problems)
        self.assertFalse(any("english puzzles" in p for p in rep.problems), rep.problems)

    def test_a_category_opens_with_one_of_its_short_words(self):
        self.assertTrue(any("opens the category" in p for p in self.problems(
            ["banjo", "drum", "kite", "ball", "yoyo"] + ["tiger"] * 5)))
        self.assertFalse(any("opens the category" in p for p in self.problems(
            ["drum", "banjo", "kite", "ball", "yoyo"] + ["tiger"] * 5)))

    def test_an_easier_block_after_a_harder_one_fails(self):
        answers = ["cat"] * 5 + ["elephant"] * 5 + ["dog"] * 5 + ["tiger"] * 10
        self.assertTrue(any("easier" in p for p in self.problems(answers)))

    def test_rewards_that_do_not_follow_the_curve_fail(self):
        answers = ["cat"] * 5 + ["tiger"] * 20
        self.assertTrue(any("cost" in p for p in self.problems(answers, [15] + [0] * 24)))

    def test_pre_filled_letters_on_a_short_answer_need_a_rival(self):
        answers = ["teapot"] * 5 + ["monkey"] * 20
        self.assertTrue(any("no same-length rival" in p for p in self.problems(answers, None, {0: [0, 1]})))
        self.assertEqual(self.problems(answers, None, {0: [0, 1]}, flagged={("c", 1, "english"): ["kettle"]}), [])


class Labels(unittest.TestCase):
    N, S = cc.NARROW_NBSP, cc.NBSP

    def label(self, id_, french, others="Done!"):
        return {"key": 0, "id": id_, "text": {l: french if l == "french" else others for l in content.LANGUAGES}}

    def problems(self, labels, puzzles=None, width_of=len):
        rep = cc.Report()
        cc.check_labels(rep, labels, puzzles or {}, width_of)
        return rep.problems

    def test_french_spacing_before_the_high_marks_and_inside_guillemets(self):
        N, S = self.N, self.S
        cases = [  # French text, problems
            (f"Bravo{N}!", 0), ("Bravo !", 1), ("Bravo!", 1), (f"Bravo{S}!", 1),
            (f"Suivant{S}: {{0}}", 0), ("Suivant : {0}", 1), (f"Suivant{N}: {{0}}", 1),
            (f"Et si c’était «{S}{{0}}{S}»{N}? 🤔", 0), (f"Et si c’était « {{0}} »{N}?", 2),
            (f"Quoi{N}?!", 0), ("Voir https://pictavo.example", 0), (f"Copié{N}; fini", 0), ("Copié ; fini", 1),
        ]
        for french, count in cases:
            problems = self.problems([self.label("x", french)])
            self.assertEqual(len(problems), count, (french, problems))

    def test_the_other_languages_put_no_space_before_those_marks(self):
        for text, count in [("¡Bien hecho!", 0), ("Siguiente: {0}", 0), ("¿Adivinas? ", 0), ("Bien hecho !", 1),
                            (f"Nächstes{self.S}: {{0}}", 1)]:
            self.assertEqual(len(self.problems([self.label("x", f"Bravo{self.N}!", text)])), count * 5, text)

    def test_a_teaser_must_be_a_pictograph_of_the_game_except_in_english(self):
        honey = {"food": [{"imageText": "🐝🍯"}, {"imageText": None}]}
        teaser = {"key": 69, "id": "reminder_guess_pencil_box",
                  "text": {l: "¿Sabes qué es 🐝🍯?" for l in content.LANGUAGES}}
        teaser["text"]["english"] = "Can you guess ✏️📦?"
        teaser["text"]["french"] = f"Sauras-tu deviner 🐝🍯{self.N}?"
        self.assertEqual(self.problems([teaser], honey), [])
        teaser["text"]["german"] = "Errätst du ✏️📦?"
        self.assertEqual(len(self.problems([teaser], honey)), 1)

    def test_a_settings_row_holds_its_name_and_longest_state_on_two_lines(self):
        # 16 units a character: a row of 320 units holds 20.
        def width_of(s):
            return len(s) * 16

        def labels(name):
            return [self.label("reduced_motion_label", f"MOUVEMENT{self.S}:", name), self.label("on_label", "OUI", "SÍ"),
                    self.label("off_label", "NON", "NO")]
        self.assertEqual(self.problems(labels("REDUCIR MOVIMIENTO:"), width_of=width_of), [])
        self.assertEqual(len(self.problems(labels("MOVIMIENTO MUY MUY REDUCIDO DE VERDAD:"), width_of=width_of)), 10)
        self.assertEqual(len(self.problems(labels("MOVIMIENTOREDUCIDOYMAS:"), width_of=width_of)), 10,
                         "a word wider than the row is cut")


if __name__ == "__main__":
    unittest.main()
