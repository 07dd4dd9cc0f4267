"""What the content generators share: where they write (the repository, or `--out DIR` standing
for it, so tests/tools/generated_content_test.py can regenerate into a temporary folder and
compare) and the mark a generated JSON file carries. Standard library only.
"""
import argparse
import os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# The loaders read only the top-level keys of their formats, so this one is left to people.
MARK = "generatedBy"


def output_root(description):
    """The folder standing for the repository root: `--out DIR`, else the repository itself."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", metavar="DIR", default=REPO,
                        help="write under DIR (as if it were the repository root) instead of the repository")
    return parser.parse_args().out


def marked(doc, script):
    """`doc` with the mark first, naming the script (tools/...) that writes it."""
    return {MARK: script, **{k: v for k, v in doc.items() if k != MARK}}
