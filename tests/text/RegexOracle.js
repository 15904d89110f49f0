// Answers the regular-expression cases of a JSON file with the JavaScript
// engine's RegExp: every match of a walk, the first match, and the
// replacement of each, in code points. Usage: node RegexOracle.js in.json out.json
'use strict';
const fs = require('fs');

function engineFlags(letters) {
  let flags = '';
  for (const c of 'ims') if (letters.includes(c)) flags += c;
  return flags + (letters.includes('v') ? 'v' : 'u');
}

function answer({pattern, flags, text, format}) {
  const fl = engineFlags(flags);
  let search;
  try {
    search = new RegExp(pattern, fl + 'g');
  } catch (e) {
    return {compiles: false};
  }
  // UTF-16 index to code-point index.
  const cpAt = new Map();
  let cp = 0;
  for (let i = 0; i <= text.length; ++cp) {
    cpAt.set(i, cp);
    i += i < text.length && text.codePointAt(i) > 0xffff ? 2 : 1;
  }
  const sticky = (source) => new RegExp(source, fl + 'y');
  const plain = sticky(pattern);
  const describe = (m, re) => {
    const start = m.index, end = m.index + m[0].length;
    re.lastIndex = start;
    const replaced = text.replace(re, format);
    return {start, end, out: [cpAt.get(start), cpAt.get(end) - cpAt.get(start),
                              replaced.slice(start, replaced.length - (text.length - end))]};
  };
  const from = (index) => {
    search.lastIndex = index;
    let m = search.exec(text);
    // V8 may report a match of assertions alone inside a surrogate pair; matches
    // start at code points only, so search on from the pair's end.
    while (m && !cpAt.has(m.index)) {
      search.lastIndex = m.index + 1;
      m = search.exec(text);
    }
    return m ? describe(m, plain) : null;
  };
  // A match at `index` that is not empty: the match must end past index.
  const nonEmptyAt = (index) => {
    const re = sticky(`(?:${pattern})(?<=[\\s\\S]{${cpAt.get(index) + 1}})`);
    re.lastIndex = index;
    const m = re.exec(text);
    return m ? describe(m, re) : null;
  };
  const first = from(0);
  const all = [];
  let current = first;
  while (current) {
    if (current.end > current.start) {
      all.push(current.out);
      current = from(current.end);
      continue;
    }
    if (current.start === text.length) break;
    current = nonEmptyAt(current.start) ||
              from(current.start + (text.codePointAt(current.start) > 0xffff ? 2 : 1));
  }
  return {compiles: true, first: first ? first.out : null, all};
}

const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
fs.writeFileSync(process.argv[3], JSON.stringify(cases.map((c) => {
  try {
    return answer(c);
  } catch (e) {
    throw new Error(`${JSON.stringify(c)}: ${e.message}`);
  }
})));
