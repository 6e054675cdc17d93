// The grammar on the bundled pages: every keyword line a command, every number line a
// number, every text block's text a string up to its "~", and bigtext's last line text.
// Which lines are which is read from the pages by the format's own line rule (a carriage
// return ends a line), not by the grammar's.
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const source = path.resolve(__dirname, '../../..');
const book = path.join(source, 'book');
const grammarFile = path.join(__dirname, '../syntaxes/lantern-page.tmLanguage.json');
// The keywords in the command table's order, as the build writes them (tools/keywords);
// without a build, the ones the grammar has are compared with themselves.
const keywordList = process.env.LANTERN_KEYWORD_LIST || path.join(source, 'build/generated/keywords/keywords.txt');

async function loadGrammar() {
    const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm')).buffer;
    await oniguruma.loadWASM(wasm);
    const registry = new vsctm.Registry({
        onigLib: Promise.resolve({
            createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
            createOnigString: (text) => new oniguruma.OnigString(text),
        }),
        loadGrammar: async () => vsctm.parseRawGrammar(fs.readFileSync(grammarFile, 'utf8'), grammarFile),
    });
    return registry.loadGrammar('source.lantern-page');
}

// Each line's tokens as [text, scopes].
function tokenise(grammar, lines) {
    let stack = vsctm.INITIAL;
    return lines.map((line) => {
        const result = grammar.tokenizeLine(line, stack);
        stack = result.ruleStack;
        return result.tokens.map((t) => [line.slice(t.startIndex, t.endIndex), t.scopes.join(' ')]);
    });
}

function scopesOf(tokens, wanted) {
    return tokens.filter(([text]) => text.includes(wanted)).map(([, scopes]) => scopes).join(' ');
}

const KEYWORD = 'keyword.control.command.lantern-page';
const NUMBER = /constant\.numeric\.(decimal|hex)/;
const TEXT = 'string.unquoted';

test('the grammar\'s keywords are the command table\'s', () => {
    const grammar = JSON.parse(fs.readFileSync(grammarFile, 'utf8'));
    const inGrammar = new Set(grammar.repository.keyword.match.replace(/^\^\(\?:|\)\$$/g, '').split('|'));
    inGrammar.add('text').add('bigtext');
    if (!fs.existsSync(keywordList)) return;
    const table = fs.readFileSync(keywordList, 'utf8').split('\n').filter(Boolean);
    assert.deepStrictEqual([...inGrammar].sort(), [...table].sort());
});

test('the bundled pages get the scopes of what each line is', async () => {
    const grammar = await loadGrammar();
    const table = new Set([
        'draw', 'rectangle', 'mainrect', 'line', 'circle', 'linestyle', 'ellipse', 'flood', 'fatbit', 'text',
        'changepattern', 'KY', 'KC', 'KV', 'delay', 'bigtext', 'KB'
    ]);
    let checkedLines = 0;
    for (const name of fs.readdirSync(book)) {
        const lines = fs.readFileSync(path.join(book, name), 'latin1').split(/\r\n|\r|\n/);
        const tokens = tokenise(grammar, lines);
        for (let i = 0; i < lines.length;) {
            const line = lines[i];
            const where = `${name}:${i + 1}`;
            if (!table.has(line)) {
                if (/^-?\d+$/.test(line)) assert.match(scopesOf(tokens[i], line), NUMBER, where);
                i += 1;
                continue;
            }
            assert.ok(scopesOf(tokens[i], line).includes(KEYWORD), `${where}: ${line} is a keyword`);
            checkedLines += 1;
            if (line === 'text') {
                for (let arg = 1; arg <= 4; ++arg)
                    assert.match(scopesOf(tokens[i + arg], lines[i + arg]), NUMBER, `${name}:${i + arg + 1}`);
                let end = i + 5;
                while (!lines[end].includes('~')) {
                    if (lines[end] !== '')
                        assert.ok(scopesOf(tokens[end], lines[end]).includes(TEXT), `${name}:${end + 1} is text`);
                    end += 1;
                }
                const tilde = tokens[end].find(([text]) => text === '~');
                assert.ok(tilde && tilde[1].includes('punctuation.definition.string.end'), `${name}:${end + 1}: its ~`);
                i = end + 1;
            } else if (line === 'bigtext') {
                if (/^[CLR]$/.test(lines[i + 1]))
                    assert.ok(
                        scopesOf(tokens[i + 1], lines[i + 1]).includes('alignment'), `${name}:${i + 2}: alignment`);
                // A text that is a bare number is seen as one more number line (see the grammar).
                // A text that is also a keyword runs that command too (the dispatch goes on): it is
                // a command's line first.
                if (table.has(lines[i + 5])) {
                    i += 5;
                    continue;
                }
                if (!/^-?\d+$/.test(lines[i + 5]))
                    assert.ok(scopesOf(tokens[i + 5], lines[i + 5]).includes(TEXT), `${name}:${i + 6}: bigtext's text`);
                i += 6;
            } else {
                i += 1;
            }
        }
    }
    assert.ok(checkedLines > 500, `only ${checkedLines} commands seen`);
});

test(
    'a number with a blank after it is marked, and a text block\'s number-only line stays text after its box',
    async () => {
        const grammar = await loadGrammar();
        const tokens =
            tokenise(grammar, ['circle', '12 ', '$1F', '-3', 'text', '1', '2', '3', '4', 'Page 12', '12', '~', 'x']);
        assert.ok(scopesOf(tokens[1], '12').includes('invalid.illegal.blank-after-number'));
        assert.ok(scopesOf(tokens[2], '$1F').includes('constant.numeric.hex'));
        assert.ok(scopesOf(tokens[3], '-3').includes('constant.numeric.decimal'));
        assert.ok(scopesOf(tokens[9], 'Page').includes(TEXT));
        assert.ok(scopesOf(tokens[10], '12').includes(TEXT));
        assert.ok(!scopesOf(tokens[12], 'x').includes(TEXT), 'the block ends at its ~');
    });
