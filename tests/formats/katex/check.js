// Reads LaTeX math, one formula per line, from the file named on the command
// line and typesets each with KaTeX, failing on the first construct it does not
// accept and on anything that LaTeX itself would read differently.
// Prints "N passed, N failed" and exits 1 when any formula failed.
"use strict";
const fs = require("fs");
const katex = require("katex");

const lines = fs.readFileSync(process.argv[2], "utf8").split("\n").filter((line) => line !== "");
let failed = 0;
for (const tex of lines) {
    try {
        katex.renderToString(tex, {throwOnError: true, strict: "error", displayMode: true});
    } catch (error) {
        failed += 1;
        console.log(`not accepted: ${tex}\n  ${error.message}`);
    }
}
console.log(`katex ${katex.version}: ${lines.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 && lines.length > 0 ? 0 : 1);
