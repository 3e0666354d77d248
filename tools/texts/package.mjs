// The Debian package's own texts: its description (for CPack, which reads
// it when it packs), its changelog and its machine-readable copyright file.
import {PACKAGE_SUMMARY, account, andList, filled, programs, wrapped} from "./rules.mjs";

const DESCRIPTION_WIDTH = 72;  // characters of a line of the long description

// The summary on the first line, then the long description: the account of
// the programs and, as a list CPack keeps as it is (two leading spaces),
// each program with its summary.
export function packageDescription(facts) {
  const all = programs(facts);
  const list = all.map((p) => `  ${p.name}: ${p.summary}`);
  return [PACKAGE_SUMMARY, wrapped(account(all.map((p) => p.name)), DESCRIPTION_WIDTH), "", ...list].join("\n") + "\n";
}

export function changelog(facts, template, release, maintainer) {
  return filled(template, {
    package: facts.package,
    version: facts.version,
    program_list: andList(programs(facts).map((p) => p.name)),
    maintainer,
    time: release.time,
  }, "the changelog");
}

// The holder after LICENSE's "Copyright (c)" and the licence text after that
// line, each line indented by one space and empty lines as " .".
function licence(text) {
  const lines = text.replace(/\n$/, "").split("\n");
  const at = lines.findIndex((line) => /^Copyright \(c\) /.test(line));
  if (at === -1)
    throw new Error("LICENSE has no line \"Copyright (c) HOLDER\"");
  const holder = lines[at].replace(/^Copyright \(c\) /, "");
  let rest = lines.slice(at + 1);
  while (rest.length > 0 && rest[0] === "")
    rest = rest.slice(1);
  return {holder, text: rest.map((line) => (line === "" ? " ." : " " + line)).join("\n")};
}

export function copyright(facts, template, licenceText, maintainer) {
  const {holder, text} = licence(licenceText);
  return filled(template, {package: facts.package, maintainer, holder, licence: text}, "the copyright file");
}
