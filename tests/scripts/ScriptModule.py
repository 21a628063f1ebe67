"""Loads a script of scripts/ (whose file name is no module name) as a
module, for the tests of its functions."""

import os
import sys
import types

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def load_script(name, file_name):
    """The module NAME made from scripts/FILE_NAME, run once."""
    path = os.path.join(ROOT, "scripts", file_name)
    module = types.ModuleType(name)
    module.__file__ = path
    sys.modules[name] = module
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), module.__dict__)
    return module
