// The facts as the scripts and tests read them (facts.json): the facts tool's,
// with what the rules make of them, so that no reader writes a rule again.
import {ARGV0, windowTitle} from "./rules.mjs";

// Each program gains window_title: the pieces of its window's title between
// which goes the path it was started by (one piece for a title of its own),
// so that a reader joins them with that path.
export function readerFacts(facts) {
  const programs = Object.fromEntries(Object.entries(facts.programs).map(
    ([name, p]) => [name, {...p, window_title: windowTitle(p, ARGV0).split(ARGV0)}]));
  return {...facts, programs};
}
