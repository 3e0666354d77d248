// The programs as desktops and software centres list them: each program's
// desktop entry and the package's AppStream record, from their templates.
import {PACKAGE_SUMMARY, SITE_NAME, account, capitalised, escaped, filled, programs, wrapped} from "./rules.mjs";

const RECORD_WIDTH = 72;  // characters of a line of the record's description, after its indent
const PARAGRAPH_INDENT = "      ";  // of the description's paragraph in the record

// Lines of a made block, each after the first indented as the template's first.
function block(lines, indent) {
  return lines.join("\n" + indent);
}

export function desktopEntry(p, template) {
  return filled(template, {
    name: p.name,
    Summary: capitalised(p.summary),
    desktop_name: p.desktop.name,
    desktop_generic_name: p.desktop.generic_name,
    desktop_categories: p.desktop.categories,
    desktop_keywords: p.desktop.keywords,
  }, "the desktop entry");
}

export function metainfo(facts, template, release, id) {
  const all = programs(facts);
  return filled(template, {
    id,
    name: escaped(SITE_NAME),
    Summary: escaped(capitalised(PACKAGE_SUMMARY)),
    version: facts.version,
    date: release.date,
    account: block(wrapped(escaped(account(all.map((p) => p.name))), RECORD_WIDTH).split("\n"), PARAGRAPH_INDENT),
    summary_items: block(all.map((p) => `<li>${escaped(p.name)}: ${escaped(p.summary)}</li>`), "      "),
    launchables: block(all.map((p) => `<launchable type="desktop-id">${p.name}.desktop</launchable>`), "  "),
    binaries: block(all.map((p) => `<binary>${p.name}</binary>`), "    "),
  }, "the AppStream record");
}
