#!/usr/bin/env python3
"""The tree's own checks, run on small trees made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


def make_tree(files):
    root = tempfile.mkdtemp(prefix="lxcheck-")
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


def run(script, root):
    result = subprocess.run([sys.executable, os.path.join(SCRIPTS, script), root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def includes(*names):
    return "".join(f'#include "{name}"\n' for name in names)


class IncludeCycles(unittest.TestCase):
    CASES = {
        # name: (files, loops expected as the units named in the report)
        "chain": ({"link/a.h": includes("link/b.h"), "link/b.h": includes("link/c.h"), "link/c.h": ""}, []),
        "pair": ({"link/a.h": includes("b.h"), "link/b.h": includes("a.h")}, [["link/a", "link/b"]]),
        # a header and its .cpp are one unit: the loop runs through the .cpp
        "three through a source": (
            {"tools/w.h": "", "tools/w.cpp": includes("w.h", "t.h"), "tools/t.h": "",
             "tools/t.cpp": includes("t.h", "h.h"), "tools/h.h": includes("w.h")},
            [["tools/h", "tools/t", "tools/w"]]),
        "promoted widget": (
            {"panel/win.h": "", "panel/win.ui": "<widget><header>panel/pane.h</header></widget>",
             "panel/pane.h": includes("panel/win.h")},
            [["panel/pane", "panel/win"]]),
        "two loops apart": (
            {"common/a.h": includes("common/b.h"), "common/b.h": includes("common/a.h"),
             "cipher/x.h": includes("cipher/y.h"), "cipher/y.h": includes("cipher/z.h"),
             "cipher/z.h": includes("cipher/x.h", "common/a.h")},
            [["cipher/x", "cipher/y", "cipher/z"], ["common/a", "common/b"]]),
        "system headers": ({"link/a.h": "#include <QObject>\n" + includes("QString")}, []),
    }

    def test_cases(self):
        for name, (files, loops) in self.CASES.items():
            with self.subTest(name):
                code, output = run("check-include-cycles", make_tree(files))
                self.assertEqual(code, 1 if loops else 0, output)
                named = [line.split(": ", 2)[2].split(", ") for line in output.splitlines() if "in a loop" in line]
                self.assertEqual(named, loops, output)

    def test_names_one_way_round(self):
        files = {"a/p.h": includes("a/q.h"), "a/q.h": includes("a/r.h"), "a/r.h": includes("a/p.h")}
        code, output = run("check-include-cycles", make_tree({"tools/" + k: v.replace('"a/', '"tools/a/')
                                                              for k, v in files.items()}))
        self.assertEqual(code, 1)
        self.assertIn("tools/a/p -> tools/a/q -> tools/a/r -> tools/a/p", output)


CMAKE = """add_library(lx_real STATIC real.cpp)
foreach(lib lx_one lx_two)
endforeach()
function(lx_add_qtest name)
endfunction()
lx_add_qtest(tst_real SOURCES tst_real.cpp)
"""

SOURCES = {
    "CMakeLists.txt": CMAKE,
    "link/real.h": "#define LX_REAL_FLAG\nclass RealThing { void act(); int count; };\n"
                   "// GoneThing was here\nconst char* request = \"get_real_state\";\n",
    "link/real.cpp": "void RealThing::act() {}\nRealThing* thing;\n",
    "tools/main.cpp": 'options << option(QStringLiteral("drift-ms"), help);\n',
    "scripts/run": "#!/bin/sh\ntools/sim --scene demo --scene many:4\n",
}


class DocNames(unittest.TestCase):
    # span in README, whether the check accepts it
    CASES = [
        ("RealThing", True),
        ("GoneThing", False),  # only a comment still names it
        ("RealThing::act", True),
        ("RealThing::gone", False),
        ("act()", True),
        ("gone()", False),
        ("thing->act(x)", True),
        ("thing->gone(x)", False),
        ("LX_REAL_FLAG", True),
        ("LX_GONE_FLAG", False),
        ("lx_real", True),
        ("lx_two", True),
        ("lx_gone", False),
        ("lx_<folder>_core", True),
        ("lx_*", True),
        ("lx_gone_*", False),
        ("tst_real", True),
        ("tst_gone", False),
        ("link/real.h", True),
        ('#include "link/real.h"', True),
        ("link/gone.h", False),
        ('#include "link/gone.h"', False),
        ("real.h", True),
        ("gone.h", False),
        ("panel/X/", True),
        ("build/normal/bench/", True),
        ("config.ini", True),
        ("get_real_state", True),
        ("get_gone_state", False),
        ("--drift-ms MS", True),
        ("--scene NAME", True),
        ("--gone", False),
        ("scripts/run --scene", True),
        ("scripts/run --gone", False),
        ("clang-format -i FILE", True),
        ("demo", True),
        ("many:N", True),
        ("1x30000", True),
        ("m_", True),
        ("KIND...", True),
        ("REAL_VAR=1", False),
    ]

    def test_spans(self):
        for span, accepted in self.CASES:
            with self.subTest(span):
                root = make_tree(dict(SOURCES, **{"README.md": f"Text `{span}` text.\n", "CONTRIBUTING.md": ""}))
                code, output = run("check-doc-names", root)
                self.assertEqual(code, 0 if accepted else 1, output)
                if not accepted:
                    self.assertIn("README.md:1:", output)

    def test_every_switch_of_the_stand_in_is_named(self):
        for readme, accepted in [("`--drift-ms MS`", True), ("`--scene NAME` and `--drift-ms MS`", True),
                                 ("`--drift` only", False), ("drift-ms in prose", False)]:
            with self.subTest(readme):
                files = dict(SOURCES, **{"tools/sim/main.cpp": SOURCES["tools/main.cpp"],
                                         "README.md": readme + "\n", "CONTRIBUTING.md": ""})
                code, output = run("check-doc-names", make_tree(files))
                self.assertEqual(code, 0 if accepted else 1, output)
                if not accepted:
                    self.assertIn("README.md names no `--drift-ms`", output)

    def test_code_blocks_are_not_read(self):
        root = make_tree(dict(SOURCES, **{"README.md": "```sh\n`GoneThing`\n```\n", "CONTRIBUTING.md": ""}))
        self.assertEqual(run("check-doc-names", root)[0], 0)


if __name__ == "__main__":
    unittest.main()
