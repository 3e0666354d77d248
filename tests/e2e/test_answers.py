"""--help and --version of each real program, on each build that has them
(the Linux program, natively and under the sanitizers, and the Windows one
under Wine): one table of where the answer goes and what must come of it.
An answer is printed on standard output with status 0 before anything goes
to GLUT, so with no display at all; an answer that cannot be written fails
with the write error on stderr, as the shell's own commands do."""

from e2ebase import ProgramTest
from harness.driven import CLOSED, FULL, PIPE

# (option, where the answer goes, exit status, stderr); what a written
# answer must say is checked by the option's own check below.
CASES = [
    ("--version", PIPE, 0, ""),
    ("--help", PIPE, 0, ""),
    ("--version", FULL, 1, "{name}: write error: No space left on device\n"),
    ("--help", FULL, 1, "{name}: write error: No space left on device\n"),
    ("--version", CLOSED, 1, "{name}: write error: Bad file descriptor\n"),
    ("--help", CLOSED, 1, "{name}: write error: Bad file descriptor\n"),
]
QUIT_LINE = "no quit key"        # what --help says of ending the program
DISPLAY_OPTION = "-display"      # GLUT's option on X, which --help names where there is one


def words(text):
    """Text with its white space run together."""
    return " ".join(text.split())


class AnswerTests(ProgramTest):
    """The table, on the run's build; a build that is not the Linux one
    answers as the Linux program does, but for the options it has."""

    def test_help_and_version_answer_as_the_table_says(self):
        for option, output, status, err in CASES:
            with self.subTest(option=option, output=output):
                got = self.kind.answer(option, output)
                self.assertEqual(got[0::2], (status, err.format(name=self.PROGRAM)), "(exit status, stderr)")
                if output == PIPE:
                    self.check_answer(option, got[1])

    def check_answer(self, option, out):
        if option == "--version":
            self.assertEqual(out, "%s %s\n" % (self.PROGRAM, self.config.facts.version))
        else:
            self.check_help(out)
        linux = getattr(self.kind, "linux", None)
        if linux is not None:
            _, native, _ = linux.answer(option)
            skip = 1 if option == "--help" else 0  # the usage line names the options each build has
            self.assertEqual(out.split("\n")[skip:], native.split("\n")[skip:], "%s against Linux's" % option)

    def check_help(self, out):
        lines = out.splitlines()
        usage = lines[0]
        self.assertTrue(usage.startswith("Usage: %s [--help] [--version] [" % self.PROGRAM), usage)
        self.assertEqual(DISPLAY_OPTION in usage, self.kind.names_display, "GLUT's -display in " + usage)
        self.assertIn(self.facts["summary"], out)
        for row in self.facts["controls"]:
            self.assertIn(row["input"] + " " + row["action"], [words(line) for line in lines])
        self.assertIn(QUIT_LINE, out)
