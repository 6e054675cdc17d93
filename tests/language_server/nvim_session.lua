-- Neovim's own LSP client against `lantern lsp`: open a page (code page 437, CR LF), wait
-- for its diagnostics, ask for a hover, and write what came, one fact a line, to
-- $LANTERN_OUT. Run by nvim_session.sh with `nvim --headless -u NONE`.
local lantern = os.getenv("LANTERN")
local page = os.getenv("LANTERN_PAGE")
local out = assert(io.open(os.getenv("LANTERN_OUT"), "w"))

local function finish(code)
  out:close()
  vim.cmd((code == 0 and "qall!" or "cquit! " .. code))
end

local client_id = vim.lsp.start_client({
  name = "lantern",
  cmd = { lantern, "lsp" },
  root_dir = vim.fn.fnamemodify(page, ":h"),
  init_options = { debounceMs = 0 },
})
if not client_id then
  out:write("no client\n")
  finish(1)
end
vim.cmd("edit ++enc=cp437 ++ff=dos " .. vim.fn.fnameescape(page))
vim.lsp.buf_attach_client(0, client_id)

if not vim.wait(20000, function() return #vim.diagnostic.get(0) > 0 end, 50) then
  out:write("no diagnostics\n")
  finish(1)
end
for _, d in ipairs(vim.diagnostic.get(0)) do
  -- The column in the check's terms: characters of the page, each one byte of code page 437.
  local line = vim.api.nvim_buf_get_lines(0, d.lnum, d.lnum + 1, false)[1]
  local character = vim.str_utfindex(line, d.col)
  out:write(string.format("diagnostic %d:%d: %s\n", d.lnum + 1, character + 1, d.message))
end

local hover_line = tonumber(os.getenv("LANTERN_HOVER_LINE"))
local answers = vim.lsp.buf_request_sync(0, "textDocument/hover", {
  textDocument = { uri = vim.uri_from_bufnr(0) },
  position = { line = hover_line - 1, character = 0 },
}, 10000)
for _, answer in pairs(answers or {}) do
  if answer.result and answer.result.contents then
    out:write("hover " .. answer.result.contents.value:gsub("\n", " ") .. "\n")
  end
end
vim.lsp.stop_client(client_id)
finish(0)
