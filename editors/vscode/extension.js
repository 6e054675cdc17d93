// Lantern page scripts in VS Code: the pages of a book folder become "lantern-page"
// documents, served by `lantern lsp`. Page scripts have no file extension: a file is a
// page when its name is a page number, "help" or "goto", and its folder holds a book
// (a book.toml, or a page "0" beside "help" and "goto").
'use strict';

const fs = require('fs');
const path = require('path');
const vscode = require('vscode');
const {LanguageClient} = require('vscode-languageclient/node');

const LANGUAGE = 'lantern-page';
const PAGE_NAME = /^(?:0|[1-9][0-9]{0,3}|help|goto)$/;

function holdsBook(folder) {
    const has = (name) => fs.existsSync(path.join(folder, name));
    return has('book.toml') || (has('0') && has('help') && has('goto'));
}

function isBookPage(document) {
    if (document.uri.scheme !== 'file') return false;
    const file = document.uri.fsPath;
    return PAGE_NAME.test(path.basename(file)) && holdsBook(path.dirname(file));
}

let client;

function activate(context) {
    const claim = (document) => {
        if (document.languageId !== LANGUAGE && isBookPage(document))
            vscode.languages.setTextDocumentLanguage(document, LANGUAGE);
    };
    vscode.workspace.textDocuments.forEach(claim);
    context.subscriptions.push(vscode.workspace.onDidOpenTextDocument(claim));

    const program = vscode.workspace.getConfiguration('lantern').get('path', 'lantern');
    const server = {command: program, args: ['lsp']};
    client = new LanguageClient('lantern', 'Lantern', server, {
        // book.toml keeps the toml language (and its colours); the server knows it by name.
        documentSelector: [{language: LANGUAGE}, {scheme: 'file', pattern: '**/book.toml'}],
    });
    client.start();
}

function deactivate() { return client ? client.stop() : undefined; }

module.exports = {
    activate,
    deactivate,
    isBookPage,
    PAGE_NAME
};
