"""Every text the game can draw: the string literals of its sources (Classes/), the strings of
its tables (Resources/dat/) and every language's texts of its text table (Resources/text/), plus
printable ASCII for numbers and anything formatted at run time.
The web build cuts the font to these characters; its test checks the cut font against them."""
import json
import pathlib
import re

_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', '\\': '\\', '"': '"', "'": "'", '?': '?',
            'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v'}
_RAW_START = re.compile(r'(?:u8|[uUL])?R"([^()\\\s]{0,16})\(')


def _unescape(body):
    out, i = [], 0
    while i < len(body):
        ch = body[i]
        if ch != '\\' or i + 1 >= len(body):
            out.append(ch)
            i += 1
            continue
        kind = body[i + 1]
        if kind in 'xuU':
            digits = {'x': None, 'u': 4, 'U': 8}[kind]
            j = i + 2
            while j < len(body) and body[j] in '0123456789abcdefABCDEF' and (digits is None or j - i - 2 < digits):
                j += 1
            code = int(body[i + 2:j] or '0', 16)
            out.append(chr(code) if kind != 'x' or code > 0x7f else chr(code))
            i = j
        else:
            out.append(_ESCAPES.get(kind, kind))
            i += 2
    return ''.join(out)


def cpp_string_literals(text):
    """The string literals of C++ source text, comments and character literals skipped."""
    found, i, n = [], 0, len(text)
    while i < n:
        ch = text[i]
        if text.startswith('//', i):
            end = text.find('\n', i)
            i = n if end < 0 else end
        elif text.startswith('/*', i):
            end = text.find('*/', i + 2)
            i = n if end < 0 else end + 2
        elif ch == 'R' or (ch in 'uUL8' and _RAW_START.match(text, i)):
            raw = _RAW_START.match(text, i)
            if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
                close = ')' + raw.group(1) + '"'
                end = text.find(close, raw.end())
                end = n if end < 0 else end
                found.append(text[raw.end():end])
                i = end + len(close)
            else:
                i += 1
        elif ch == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            found.append(_unescape(text[i + 1:j]))
            i = j + 1
        elif ch == "'":
            # A character literal, or a digit separator (1'000).
            if i > 0 and text[i - 1].isalnum() and text[i - 1] not in 'uUL8' or (i > 0 and text[i - 1].isdigit()):
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'" and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
        else:
            i += 1
    return found


def game_texts(source_dir):
    """The texts, as a list of (where, text)."""
    root = pathlib.Path(source_dir)
    texts = []
    for path in sorted((root / 'Classes').rglob('*')):
        if path.suffix in ('.cpp', '.h') and path.is_file():
            for literal in cpp_string_literals(path.read_text(encoding='utf-8')):
                texts.append((str(path.relative_to(root)), literal))
    for path in sorted((root / 'Resources' / 'dat').glob('*')):
        if path.is_file():
            # The tables are JSON with comments: its strings read as C++ literals do.
            for text in cpp_string_literals(path.read_text(encoding='utf-8')):
                texts.append((str(path.relative_to(root)), text))
    for path in sorted((root / 'Resources' / 'text').glob('*.json')):
        # The words the game draws with the font; the table's pictures section is drawn into the art.
        with open(path, encoding='utf-8') as f:
            table = json.load(f)
        for key, entry in table.get('texts', {}).items():
            for language, text in entry.items():
                texts.append((f"{path.relative_to(root)}:{key}.{language}", text))
    return texts


def game_characters(source_dir):
    chars = {chr(c) for c in range(0x20, 0x7f)}
    for _, text in game_texts(source_dir):
        chars.update(ch for ch in text if ch.isprintable())
    return chars
