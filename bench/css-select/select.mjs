// The library-alone side of bench/TagSearchBench.cpp: css-select on the
// tree the bench hands over, timed here so that node's start and the
// parsing of the tree stay out of the figure.
//   node select.mjs TREE_FILE
// TREE_FILE is XML: one <layer> holding the art, each art's tags as its
// class words. Each line read from stdin is a selector; the answer is one
// line "SECONDS FOUND" for one selectAll within the layer.
import { readFileSync } from "node:fs";
import { createInterface } from "node:readline";
import { selectAll } from "css-select";
import { parseDocument } from "htmlparser2";

const options = { xmlMode: true };
const document = parseDocument(readFileSync(process.argv[2], "utf8"), options);
const layer = document.children.find((node) => node.type === "tag");

const lines = createInterface({ input: process.stdin });
for await (const selector of lines) {
  const start = process.hrtime.bigint();
  const found = selectAll(selector, layer, options);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  process.stdout.write(`${seconds} ${found.length}\n`);
}
