#!/usr/bin/env python3
"""The committed output of every generator under tools/ is what the generator writes today: each
one is run into a temporary folder and compared file by file, so a hand edit of a generated file
(which the next run would silently overwrite) fails here, naming the generator to change and rerun.
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(REPO, "tools"))
import generated  # noqa: E402

GENERATORS = ["tools/make_content.py", "tools/make_sounds.py", "tools/make_icons.py", "tools/make_web_icons.py"]
# Where generated files live, for the check that each marked one still has its generator's output.
CONTENT = ["assets", "tests/data"]


def files_under(root):
    for folder, _, names in os.walk(root):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), root)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def mark_of(path):
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except ValueError:
        return None  # the loaders' tests hold deliberately broken files
    return doc.get(generated.MARK) if isinstance(doc, dict) else None


class GeneratedContentTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory()
        cls.written = {}  # generator: the paths it wrote, relative to the repository root
        runs = {}
        for script in GENERATORS:
            folder = os.path.join(cls.out.name, os.path.basename(script))
            runs[script] = (folder, subprocess.Popen([sys.executable, "-B", os.path.join(REPO, script), "--out", folder],
                                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True))
        for script, (folder, run) in runs.items():
            _, err = run.communicate()
            if run.returncode != 0:
                raise AssertionError(f"{script} --out {folder} failed:\n{err}")
            cls.written[script] = {path: os.path.join(folder, path) for path in files_under(folder)}

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def test_the_committed_files_are_what_their_generators_write(self):
        for script, files in self.written.items():
            self.assertTrue(files, f"{script} wrote nothing")
            for path, fresh in sorted(files.items()):
                with self.subTest(path=path):
                    committed = os.path.join(REPO, path)
                    rerun = f"change {script} and run python3 {script} rather than editing the file by hand"
                    if not os.path.exists(committed):
                        self.fail(f"{path} is not committed; {script} writes it")
                    if read(committed) != read(fresh):
                        self.fail(f"{path} differs from what {script} writes: {rerun}")

    def test_every_generated_json_file_says_which_generator_writes_it(self):
        owner = {path: script for script, files in self.written.items() for path in files}
        for path, script in sorted(owner.items()):
            if path.endswith(".json"):
                with self.subTest(path=path):
                    self.assertEqual(mark_of(os.path.join(REPO, path)), script)
        # And a marked file that no generator writes any more is a leftover to delete.
        for root in CONTENT:
            for path in files_under(os.path.join(REPO, root)):
                path = os.path.join(root, path)
                mark = path.endswith(".json") and mark_of(os.path.join(REPO, path))
                if mark:
                    with self.subTest(path=path):
                        self.assertEqual(owner.get(path), mark, f"{path} says {mark} writes it, but it does not")


if __name__ == "__main__":
    unittest.main()
