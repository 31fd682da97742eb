#!/usr/bin/env python3
"""The font the page packs is cut to the characters of the game's texts: the gatherer must find
every text, and the cut font must have a glyph for each of their characters.
Usage: [TB_CUT_FONT=FONT] test_game_texts.py   (without a font only the gatherer is tested)"""
import os
import pathlib
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_texts import cpp_string_literals, game_characters, game_texts  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]


class StringLiteralsTest(unittest.TestCase):
    def test_literals_are_read_as_the_compiler_reads_them(self):
        cases = [
            ('f("a"); g("b");', ['a', 'b']),
            (r'"line\nnext \"quoted\" back\\slash"', ['line\nnext "quoted" back\\slash']),
            (r'"\x41\u00e9\U0001F600"', ['Aé😀']),
            ('u8"점수" L"넓은" u"짧은"', ['점수', '넓은', '짧은']),
            ('R"(raw "inside" \\n)"', ['raw "inside" \\n']),
            ('u8R"x(a)" b)x"', ['a)" b']),
            ('"first " "second"', ['first ', 'second']),
            ('"메달 %d개"', ['메달 %d개']),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual(cpp_string_literals(source), expected)

    def test_comments_and_character_literals_are_not_texts(self):
        source = '''
            // a "commented" text, don't read it
            /* nor "this" one
               across lines */
            char quote = '"'; char apostrophe = '\\''; int big = 1'000'000;
            const char* shown = "보임"; // "hidden"
            int letterR = 'R'; auto x = WORD"not raw";
        '''
        self.assertEqual(cpp_string_literals(source), ['보임', 'not raw'])

    def test_table_files_with_comments(self):
        table = '// packs, "paid" with medals\n[\n  {"NAME": "나무 그루터기", "NUM": 30} /* "x" */\n]\n'
        self.assertEqual(cpp_string_literals(table), ['NAME', '나무 그루터기', 'NUM'])


class GameTextsTest(unittest.TestCase):
    def test_texts_of_the_sources_and_the_tables_are_found(self):
        texts = game_texts(REPO)
        by_file = {}
        for where, text in texts:
            by_file.setdefault(where, set()).add(text)
        # The words the game shows are in its text table, in every language.
        self.assertIn('본 게임은 전체 이용가 게임입니다.', by_file.get('Resources/text/texts.json:front.rating.ko', set()))
        self.assertIn('This game is suitable for all ages.', by_file.get('Resources/text/texts.json:front.rating.en', set()))
        self.assertIn('나무 그루터기', by_file.get('Resources/dat/hurdle.dat', set()))
        chars = game_characters(REPO)
        self.assertTrue(all(chr(c) in chars for c in range(0x20, 0x7f)), 'printable ASCII for numbers')

    @unittest.skipUnless(os.environ.get('TB_CUT_FONT'), 'no cut font named (TB_CUT_FONT)')
    def test_the_cut_font_draws_every_character_of_every_text(self):
        from fontTools.ttLib import TTFont
        font = TTFont(os.environ['TB_CUT_FONT'])
        cmap = font.getBestCmap()
        glyphs = font['glyf'] if 'glyf' in font else None
        missing = {}
        for where, text in game_texts(REPO):
            for ch in text:
                if not ch.isprintable():
                    continue
                name = cmap.get(ord(ch))
                # A visible character needs an outline, not just a map entry.
                drawn = name is not None and (ch.isspace() or glyphs is None or glyphs[name].numberOfContours != 0)
                if not drawn:
                    missing.setdefault(ch, where)
        self.assertEqual(missing, {}, 'characters the cut font cannot draw (first place each is used)')


if __name__ == '__main__':
    unittest.main(verbosity=2)
